/*
 * Builds the closing buttons of a dialog and hands them back through the reference parameters, so
 * that the dialog can connect their clicks.
 */
#include "shell/dialogbuttons.h"

#include "forms/buttons.h"

#include <QHBoxLayout>

namespace kelbase {

QHBoxLayout* okCancelRow(QWidget* dialog, forms::PictureButton*& ok, forms::PictureButton*& cancel)
{
    auto* row = new QHBoxLayout;
    ok = new forms::PictureButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    cancel = new forms::PictureButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // The stretch takes the spare width, pushing both buttons right.
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

} // namespace kelbase
