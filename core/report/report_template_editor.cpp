/*
 * A dialog for editing a template's source text, with preview, save and close. The document's
 * modified flag ties the steps together: loading and a successful save clear it, and closing asks
 * about saving while it is set. Preview hands out the text as it stands in the editor, saved or
 * not, while saving encodes it, checks it and then replaces the file.
 */
#include "core/report/report_template_editor.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTextDocument>
#include <QVBoxLayout>

#include "core/platform/message_service.h"
#include "core/report/report_template_parser.h"

namespace {
const QString Caption = QStringLiteral("Rapor Tasarımı");
}

ReportTemplateEditor::ReportTemplateEditor(MessageService& messages, const QString& path,
                                           const TemplateFileText& file, const QString& text, QWidget* parent)
    : QDialog(parent), m_messages(messages), m_path(path), m_file(file), m_text(new QPlainTextEdit(this)),
      m_previewButton(new QPushButton(QStringLiteral("Önizle"), this)),
      m_saveButton(new QPushButton(QStringLiteral("Kaydet"), this)),
      m_closeButton(new QPushButton(QStringLiteral("Kapat"), this))
{
    setWindowTitle(Caption + QStringLiteral(" - ") + QFileInfo(path).fileName());
    resize(1000, 700);

    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSize(10);
    m_text->setFont(mono);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setTabStopDistance(QFontMetricsF(mono).horizontalAdvance(u' ') * 2);
    setText(text);

    auto* pathLabel = new QLabel(QDir::toNativeSeparators(path), this);
    pathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pathLabel, 1);
    buttons->addWidget(m_previewButton);
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);

    // Push buttons in a dialog are auto-default, so Enter could otherwise click one of them.
    m_closeButton->setAutoDefault(false);
    m_saveButton->setAutoDefault(false);
    m_previewButton->setAutoDefault(false);
    connect(m_previewButton, &QPushButton::clicked, this, &ReportTemplateEditor::btnPreviewClick);
    connect(m_saveButton, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    // reject() ends in done(), so this button also gets the question about unsaved changes.
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The raw text separates its blocks with U+2029, which becomes a line feed again here.
QString ReportTemplateEditor::text() const
{
    // toPlainText() would turn non-breaking spaces into plain ones.
    return m_text->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

void ReportTemplateEditor::setText(const QString& text)
{
    m_text->setPlainText(text);
    // Makes the loaded text the state that isModified() compares against.
    m_text->document()->setModified(false);
}

bool ReportTemplateEditor::isModified() const
{
    return m_text->document()->isModified();
}

void ReportTemplateEditor::btnPreviewClick()
{
    emit previewRequested(text());
}

bool ReportTemplateEditor::btnSaveClick()
{
    // Taken once, so the bytes written, the text parsed and the text sent with saved() are the
    // same.
    const QString t = text();
    QByteArray bytes;
    try {
        // Text that cannot be encoded is refused outright, whereas a parse error below only asks,
        // so an unfinished template can still be saved.
        bytes = m_file.toBytes(t, m_path);
    } catch (const ReportTemplateError& e) {
        m_messages.error(Caption, QStringLiteral("Şablon kaydedilmedi.\n%1").arg(e.text()));
        return false;
    }
    try {
        parseReportTemplate(t, m_path);
    } catch (const ReportTemplateError& e) {
        if (!m_messages.askYesNo(Caption, e.text() + QStringLiteral("\n\nŞablon bu haliyle kaydedilsin mi?")))
            return false;
    }
    // The result is not needed: if the folder is missing, open() fails below and reports it.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // QSaveFile writes beside the template and renames over it on commit.
    QSaveFile file(m_path);
    // Until commit() succeeds the existing template is untouched; an early return drops the
    // temporary file with `file`.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit()) {
        m_messages.error(Caption, QStringLiteral("Şablon kaydedilemedi: %1\n%2")
                                      .arg(QDir::toNativeSeparators(m_path), file.errorString()));
        return false;
    }
    m_text->document()->setModified(false);
    emit saved(t);
    return true;
}

// Cancel, or Yes followed by a save that fails or is declined, returns early and keeps the dialog
// open with its text. No closes it and drops the changes.
void ReportTemplateEditor::done(int result)
{
    if (isModified()) {
        const auto answer =
            m_messages.question(Caption, QStringLiteral("Şablondaki değişiklikler kaydedilsin mi?"),
                                MessageService::Buttons::YesNoCancel, MessageService::Icon::Question);
        if (answer == MessageService::Answer::Cancel ||
            (answer == MessageService::Answer::Yes && !btnSaveClick()))
            return;
    }
    QDialog::done(result);
}
