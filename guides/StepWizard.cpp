#include "guides/StepWizard.h"

#include "guides/StepFrame.h"

#include "contacts/ContactListView.h"
#include "contacts/ContactsPanel.h"
#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/ContactSummary.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/SkillSetManager.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

char const* const StepWizard::kHighlightColor = "#FFFFFF";

StepWizard::StepWizard(QDialog& dialog, StepFrame& frame, Look const& look)
  : mDialog(dialog), mFrame(frame), mLook(look)
{
}

StepWizard::~StepWizard() = default;

void StepWizard::readStepTextLook()
{
  mStepTextPointSize = mFrame.mStep1text->font().pointSize();
  mStepTextColor = mFrame.mStep1text->palette().color(QPalette::ButtonText);
  mHighlightColor = QColor(QString::fromLatin1(kHighlightColor));
}

QHBoxLayout* StepWizard::initializeContacts()
{
  auto* const layout = new QHBoxLayout(mFrame.mSettingsGroup);
  layout->setContentsMargins(0, 0, 0, 0);
  mContactsPanel = new ContactsPanel(mFrame.mSettingsGroup, nullptr, {}, "ContactsPanel");
  layout->addWidget(mContactsPanel);
  mContactsPanel->show();
  if (mLook.singleSelection)
    mContactsPanel->getContactListView()->setSelectionMode(LegacyListView::Single);
  return layout;
}

void StepWizard::finishInitializing()
{
  for (int step = 1; step <= stepCount(); ++step)
    mFrame.stepArrow(step)->setPixmap(QtMIMEfactory::GetPixmap(QStringLiteral("arrowRight32.png")));
  highlightStep(mStep);
}

int StepWizard::stepCount() const
{
  return mFrame.stepCount();
}

QWidget* StepWizard::panelOfStep(int step) const
{
  return step == 1 ? mContactsPanel : nullptr;
}

QString StepWizard::translated(char const* text) const
{
  return QCoreApplication::translate(mLook.context, text);
}

void StepWizard::warn(char const* caption, char const* text) const
{
  ModalQuestion::Box(QMessageBox::Warning, &mDialog, translated(caption), translated(text));
}

void StepWizard::highlightStep(uint8_t step)
{
  int const last = stepCount();
  int const shown = step == 1 ? 1 : (last == 3 && step == 2) ? 2 : last;
  enteringStep(shown);
  // Hide first, so that the dialog never holds two panels at once.
  for (int other = 1; other <= last; ++other)
    if (QWidget* const panel = panelOfStep(other); panel && other != shown)
      panel->hide();
  if (QWidget* const panel = panelOfStep(shown))
    panel->show();
  for (int other = 1; other <= last; ++other) {
    mFrame.stepArrow(other)->setVisible(other == shown);
    QPushButton* const text = mFrame.stepText(other);
    QFont font = text->font();
    font.setPointSize(other == shown ? mStepTextPointSize + 3 : mStepTextPointSize);
    text->setFont(font);
    QPalette palette = text->palette();
    palette.setColor(QPalette::ButtonText, other == shown ? mHighlightColor : mStepTextColor);
    text->setPalette(palette);
    mFrame.stepImage(other)->setPixmap(
      QtMIMEfactory::GetPixmap(QString::fromLatin1(mLook.pictures[other - 1][other == shown ? 1 : 0])));
  }
  mFrame.mBackButton->setVisible(mLook.backShown[shown - 1]);
  if (shown == last) {
    mFrame.mNextButton->setText(translated("Finish"));
    mFrame.mNextButton->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("ok.png")));
    mFrame.mNextButton->setEnabled(true);
  } else {
    mFrame.mNextButton->setText(translated("Next"));
    mFrame.mNextButton->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("next.png")));
    mFrame.mNextButton->setEnabled(shown != 1 || firstSelectedContact() != nullptr);
  }
  mFrame.mStepDescription->setHtml(translated(mLook.descriptions[shown - 1]));
}

LegacyListViewItem* StepWizard::firstSelectedContact() const
{
  return mContactsPanel ? mContactsPanel->getContactListView()->getFirstSelectedItem() : nullptr;
}

xcptref<SmartObject> StepWizard::selectedContacts() const
{
  SmartTransaction collecting(SkillSetManager::GetDB());
  xcptref<SmartObject> const collection(new SmartObject());
  mContactsPanel->getContactListView()->getSelectedCollection(collection, false, false);
  return collection;
}

bool StepWizard::verifyStep1complete()
{
  xcptref<SmartObject> const collection = selectedContacts();
  SmartTransaction checking(SkillSetManager::GetDB());
  bool complete = collection->getNumChildren() > 0;
  for (SmartIterator it = collection->getIterToFirstAbstractChild(); complete && !it.isNull();) {
    xcptref<SmartObject> const child = it.next(nullptr);
    if (child && xcptref<ContactSummary>(child)->getEmail().isEmpty()) {
      warn(mLook.missingEmailCaption, mLook.missingEmailText);
      complete = false;
    }
  }
  modify(collection)->deleteChildren();
  return complete;
}

void StepWizard::go(uint8_t step)
{
  mStep = step;
  highlightStep(mStep);
}

void StepWizard::step1Clicked()
{
  if (mStep == 1)
    return;
  if (mLook.step1LockedCaption)
    warn(mLook.step1LockedCaption, mLook.step1LockedText);
  else
    go(1);
}

void StepWizard::step2Clicked()
{
  if (mStep != 2 && (mStep != 1 || verifyStep1complete()))
    go(2);
}

void StepWizard::step3Clicked()
{
  if (mStep != 3 && (mStep != 1 || verifyStep1complete()) && (mStep != 2 || verifyStep2complete()))
    go(3);
}

void StepWizard::goBack()
{
  go(uint8_t(mStep - 1));
}

void StepWizard::goNext()
{
  if (mStep == stepCount()) {
    if (finish())
      mDialog.accept();
    return;
  }
  if (mStep == 1 ? verifyStep1complete() : verifyStep2complete())
    go(uint8_t(mStep + 1));
}

void StepWizard::cancel()
{
  mDialog.reject();
}
