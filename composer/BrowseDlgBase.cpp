#include "composer/BrowseDlgBase.h"

#include "composer/FormParts.h"
#include "controls/LegacyListView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

BrowseDlgBase::BrowseDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl)
  : QDialog(parent, fl)
{
  setModal(modal);
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("BrowseDlgBase"));
  setWindowIcon(QIcon(FormParts::Picture("Veskwhite.png")));

  BrowseDlgBaseLayout = new QVBoxLayout(this);
  BrowseDlgBaseLayout->setObjectName(QStringLiteral("BrowseDlgBaseLayout"));
  BrowseDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  BrowseDlgBaseLayout->setSpacing(6);

  formsTreeListView = FormParts::MakeTree(this, "formsTreeListView", tr("Forms"));
  BrowseDlgBaseLayout->addWidget(formsTreeListView);

  FormParts::MakeButtonRow(this, Layout2, Layout2Spacer, buttonOK, buttonCancel, buttonHelp);
  BrowseDlgBaseLayout->addLayout(Layout2);

  languageChange();
  resize(QSize(335, 382).expandedTo(minimumSizeHint()));

  // OK closes the browser as soon as it is pressed.
  connect(buttonOK, &QPushButton::pressed, this, &QDialog::accept);
  connect(buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

BrowseDlgBase::~BrowseDlgBase() = default;

void BrowseDlgBase::setText(QString const&)
{
}

QString BrowseDlgBase::text()
{
  return QStringLiteral("");
}

void BrowseDlgBase::languageChange()
{
  setWindowTitle(tr("Browse"));
  formsTreeListView->setColumnText(0, tr("Forms"));
  FormParts::FillFormsTree(formsTreeListView, "BrowseDlgBase", {"formsFolder.png", "form.png", "reportSection.png"},
                           true);
  formsTreeListView->setWhatsThis(
    tr("Use this screen to create customized questionnaires for use in your business.  See the Vesk Composer's "
       "On-Line User's Guide for more detailed instructions."));
  FormParts::SetButtonRowTexts("BrowseDlgBase", buttonOK, buttonCancel, buttonHelp);
}
