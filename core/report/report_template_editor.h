#pragma once

#include <QDialog>

#include "core/report/template_file_text.h"

class MessageService;
class QPlainTextEdit;
class QPushButton;

// The administrator's template editor: the template's text, a re-preview in the report
// window and saving to the template file.
class ReportTemplateEditor : public QDialog {
    Q_OBJECT

public:
    // `path` is the template file, `file` how it holds its text (the encoding its XML
    // declaration names, its line ends); `text` the template as the report window holds it.
    ReportTemplateEditor(MessageService& messages, const QString& path, const TemplateFileText& file,
                         const QString& text, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    bool isModified() const;
    const QString& path() const { return m_path; }
    QPlainTextEdit* textEdit() const { return m_text; }

    // "Önizle": asks the report window to show the text.
    void btnPreviewClick();
    // "Kaydet": writes the file aside and renames it over the template, in the file's own
    // form; a text that is not a valid template is saved only when the user agrees, one
    // with a letter its encoding cannot hold not at all. True when saved.
    bool btnSaveClick();

signals:
    void previewRequested(const QString& text);
    void saved(const QString& text);

protected:
    // Unsaved changes are saved, dropped or kept open as the user answers.
    void done(int result) override;

private:
    MessageService& m_messages;
    QString m_path;
    TemplateFileText m_file;
    QPlainTextEdit* m_text;
    QPushButton* m_previewButton;
    QPushButton* m_saveButton;
    QPushButton* m_closeButton;
};
