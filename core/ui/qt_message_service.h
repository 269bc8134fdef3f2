/*
 * Answers the MessageService calls with modal Qt dialogs and started programs. A dialog call
 * returns only once its dialog is closed, and uses the parent set at the time of the call.
 */
#pragma once

#include "core/platform/message_service.h"

class QWidget;

// The service that shows real windows; the parent is the window the boxes belong to.
class QtMessageService : public MessageService {
public:
    explicit QtMessageService(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    void message(const QString& caption, const QString& text, Icon icon) override;
    Answer question(const QString& caption, const QString& text, Buttons buttons, Icon icon) override;
    QString openFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString existingFolder(const QString& caption, const QString& folder) override;
    bool startProgram(const QString& path, const QStringList& arguments) override;
    bool openDocument(const QString& path) override;

private:
    // Not owned: the window must outlive its use here, or setParent must replace it first.
    QWidget* m_parent;
};
