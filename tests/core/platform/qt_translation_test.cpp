/*
 * Loads the translation into the running application, then builds a message box and a file dialog
 * and compares their texts, without the "&" that marks a shortcut key.
 */
#include "core/platform/qt_translation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

// Qt's own boxes and dialogs speak Turkish once the translation is loaded
// (qt6-translations-l10n, installed by scripts/setup.sh).
TEST(QtTranslation, QtsOwnButtonsAndDialogsSpeakTurkish)
{
    // Comes before the widgets are built, so that they take their texts from the translation.
    ASSERT_TRUE(loadQtTranslation(*qApp));

    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(u'&'), "Evet");
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove(u'&'), "Hayır");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(u'&'), "İptal");

    QFileDialog dialog;
    // A native dialog would have no QLabel children to search.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text().remove(u'&');
    EXPECT_TRUE(labels.contains("Dosya adı:")) << labels.join(" | ").toStdString();
}
