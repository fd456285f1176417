#include "skillsets/documents/DodiridoDerararDlg.h"

#include "controls/QtErrorEvent.h"
#include "documents/window/DigitalFileDlg.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DefaultContact.h"

#include <QHBoxLayout>
#include <QStatusBar>
#include <QVBoxLayout>

DodiridoDerararDlg::DodiridoDerararDlg(DodiridoDerararSkill* skill, QWidget* parent)
  : DodiridoDerararDlgBase(parent), mSkill(skill)
{
  buildPage();
}

DodiridoDerararDlg::~DodiridoDerararDlg() = default;

void DodiridoDerararDlg::buildPage()
{
  auto* const row = new QHBoxLayout();
  DodiridoDerararDlgBaseLayout->addLayout(row);
  mDigitalFileDlg = new DigitalFileDlg(QString::fromUtf8(DefaultContact::kRemoteRootFolder),
                                       QString::fromUtf8(Contact::kDefaultContact), this, "RemoteDigitalFile");
  mDigitalFileDlg->statusBar()->hide();
  row->addWidget(mDigitalFileDlg);
}

DigitalFileDlg* DodiridoDerararDlg::getDigitalFileDlg() const
{
  return mDigitalFileDlg;
}

bool DodiridoDerararDlg::event(QEvent* event)
{
  if (int(event->type()) == 1000)
    if (auto* const error = dynamic_cast<QtErrorEvent*>(event))
      return error->showYourself();
  return DodiridoDerararDlgBase::event(event);
}
