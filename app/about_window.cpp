/*
 * Builds a small dialog from the product picture, the text of aboutText() and one button that
 * accepts the dialog.
 */
#include "app/about_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/brand_picture.h"
#include "app/product_texts.h"

TAboutF::TAboutF(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Tulvanex Hakkında"));

    Image1 = new QLabel;
    Image1->setPixmap(brandPicture(QSize(249, 253)));
    Image1->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel(aboutText());
    Label1->setAlignment(Qt::AlignCenter);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Image1);
    layout->addWidget(Label1);
    layout->addWidget(buttons);
    // The layout dictates the window's size, so the box fits its picture and text and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
