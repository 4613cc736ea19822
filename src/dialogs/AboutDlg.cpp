/*
 * Builds a small fixed-size About dialog: the application icon, a version label and a default OK
 * button that accepts the dialog, all laid out in one row.
 */
#include "dialogs/AboutDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* pParent)
    : QDialog(pParent)
{
    setWindowTitle(tr("关于 TqStakora"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    QLabel* pIcon = new QLabel(this);
    // The resource icon is scaled down to 32 by 32, keeping its aspect ratio.
    pIcon->setPixmap(QPixmap(QStringLiteral(":/res/icon128.png")).scaled(32, 32, Qt::KeepAspectRatio,
                                                                          Qt::SmoothTransformation));
    QLabel* pText = new QLabel(QStringLiteral("TqStakora  V 2.0.4"), this);
    pText->setObjectName(QStringLiteral("aboutText"));
    QPushButton* pOk = new QPushButton(tr("确定"), this);
    pOk->setDefault(true);
    connect(pOk, &QPushButton::clicked, this, &QDialog::accept);

    QHBoxLayout* pTop = new QHBoxLayout;
    pTop->addWidget(pIcon, 0, Qt::AlignTop);
    pTop->addSpacing(12);
    pTop->addWidget(pText, 1, Qt::AlignVCenter);
    pTop->addSpacing(24);
    pTop->addWidget(pOk, 0, Qt::AlignTop);
    QVBoxLayout* pAll = new QVBoxLayout(this);
    pAll->addLayout(pTop);
    pAll->setContentsMargins(16, 16, 16, 16);
    // The size is fixed to the layout's hint only after every widget is added, which stops the
    // user from resizing the dialog.
    setFixedSize(sizeHint());
}
