#pragma once

#include <QList>
#include <QString>

class MessageService;

// The twelve right columns of KULLANICI (-1 granted, 0 not), in the order the user
// window shows them and a new row stores them.
struct UserRight {
    QString column;  // KULLANICI column
    QString box;     // the box of the user window
    QString caption; // the box's text
};
const QList<UserRight>& userRights();

// The one refusal of every rights check.
QString rightsMessageCaption();
QString rightsMessageText();
void showRightsMessage(MessageService& messages);
