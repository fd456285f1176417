#include "contacts/ContactDigitalFileDlg.h"

#include "objects/model/SmartHammer.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactSummary.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XString2XStringMap.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStatusBar>

ContactDigitalFileDlg* ContactDigitalFileDlg::AddContactDigitalFileDlg(QString const& rootPath, QWidget* frame,
                                                                       xcptref<Contact>& contact,
                                                                       void* callbackObject,
                                                                       OwnerMethod callbackMethod)
{
  auto* const layout = new QHBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* const window =
    new ContactDigitalFileDlg(rootPath, contact, frame, nullptr, {}, callbackObject, callbackMethod);
  window->statusBar()->hide();
  layout->addWidget(window);
  return window;
}

ContactDigitalFileDlg::ContactDigitalFileDlg(QString const& rootPath, xcptref<Contact>& contact, QWidget* parent,
                                             char const* name, Qt::WindowFlags flags, void* callbackObject,
                                             OwnerMethod callbackMethod)
  : DigitalFileDlg(rootPath, contact, parent, name, flags, false, true, callbackObject, callbackMethod)
  , mStartProjectCallBack(callbackObject, callbackMethod, nullptr)
{
}

ContactDigitalFileDlg::~ContactDigitalFileDlg() = default;

void ContactDigitalFileDlg::onStartProjectClicked()
{
  xcptref<Contact> const contact = getContact();
  // The callback takes the map over: without one, nobody would free it.
  if (contact.isNull() || mStartProjectCallBack.isNull())
    return;
  auto* const contacts = new XString2XStringMap(127);
  {
    SmartTransaction reading(SkillSetManager::GetDB());
    xcptref<SmartObject> const made = ContactSummary::CreateSummaryFor(xcptref<SmartObject>(contact), nullptr);
    SmartHammer const hammer(made);
    xcptref<ContactSummary> const summary(made);
    contacts->setAt(summary->getContactID().getConst(), summary->getFormattedName().getConst());
  }
  mStartProjectCallBack.setArgument(contacts);
  mStartProjectCallBack.execute();
}

bool ContactDigitalFileDlg::event(QEvent* event)
{
  // A widget inside a window hears of the window's activation through these two.
  if (event->type() == QEvent::WindowActivate)
    setCmdUI();
  else if (event->type() == QEvent::WindowDeactivate)
    saveFocusWidget();
  return DigitalFileDlg::event(event);
}
