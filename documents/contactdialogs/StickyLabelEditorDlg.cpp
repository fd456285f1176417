/*
 * Lets the member edit the label and tooltip formats on two tabs, with a live preview for one
 * contact. The constructor loads the member's own formats, or the defaults for a page without one;
 * edits and check boxes then refresh the preview, and OK stores the options, then the colour, and
 * tells the opener by a signal. A change of the defaults arrives through a callback that only
 * posts an event, so the widgets are touched in the GUI thread.
 */
#include "documents/contactdialogs/StickyLabelEditorDlg.h"

#include "controls/LegacyCustomEvent.h"
#include "controls/QtColor.h"
#include "documents/contactdialogs/ContactFieldsDlg.h"
#include "documents/contactdialogs/RuzizorEdezivuHelp.h"
#include "documents/transfer/MemberIdentity.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "utility/XException.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace {

void setEditorBackground(QTextEdit* editor, QColor const& colour)
{
  QPalette palette = editor->palette();
  palette.setColor(QPalette::Base, colour);
  // The default text in a disabled page stays legible on the grey.
  palette.setColor(QPalette::Disabled, QPalette::Text, Qt::darkGray);
  editor->setPalette(palette);
}

} // namespace

StickyLabelEditorDlg::StickyLabelEditorDlg(xcptref<Contact> contact, QWidget* parent, char const* name, bool modal,
                                           Qt::WindowFlags fl)
  : StickyLabelEditorDlgBase(parent, name, modal, fl), mContact(contact)
{
  // The base class has named the dialog after itself when no name was given; this puts the proper
  // name in its place.
  if (!name || !*name)
    setObjectName(QStringLiteral("StickyLabelEditorDlg"));
  Positioner::Restore(this);
  // Connected before the boxes are set below, so that checking one for a member's own format runs
  // the same slot as a click.
  connect(mStickyLabelCheckBox, &QCheckBox::toggled, this, &StickyLabelEditorDlg::onStickyLabelCheckBoxToggled);
  connect(mTooltipCheckBox, &QCheckBox::toggled, this, &StickyLabelEditorDlg::onTooltipCheckBoxToggled);
  FillFieldDescriptions(mFieldMap);
  // Without a contact, the sample texts set by the base class stay in the form.
  if (!mContact.isNull()) {
    // Passing false keeps the default out of the answer: an empty text then means that the member
    // has no format of their own.
    QString label = GetOption(kStickyLabelFormat, false);
    if (!label.isEmpty()) {
      mStickyLabelCheckBox->setChecked(true);
    } else {
      label = GetDefaultOption(kStickyLabelFormat);
      setEditorBackground(mStickyLabelFormatTextEdit, Qt::lightGray);
      mStickyLabelGroupBox->setEnabled(false);
    }
    QString tooltip = GetOption(kTooltipFormat, false);
    if (!tooltip.isEmpty()) {
      mTooltipCheckBox->setChecked(true);
    } else {
      tooltip = GetDefaultOption(kTooltipFormat);
      setEditorBackground(mTooltipFormatTextEdit, Qt::lightGray);
      mTooltipGroupBox->setEnabled(false);
    }
    QtColor colour;
    // Zero stands for a contact without its own colour, which is shown in the default one.
    uint32_t const own = mContact->getColor();
    if (own != 0)
      colour.setValue(own);
    else
      colour = QtColor(GetDefaultOption(kStickyLabelColor));
    setBandColor(colour);
    mStickyLabelFormatTextEdit->setPlainText(label);
    mTooltipFormatTextEdit->setPlainText(tooltip);
    showLabelText(label);
    showTooltip(tooltip);
  }
  RuzizorEdezivu::MstickyLabelUpdatedCBs.add(
    this, static_cast<CallBack::Method>(&StickyLabelEditorDlg::onStickyLabelChanged), nullptr);
}

StickyLabelEditorDlg::~StickyLabelEditorDlg()
{
  // Removed with the same object and method as were added, before the dialog goes, so that no
  // later callback is directed at it.
  RuzizorEdezivu::MstickyLabelUpdatedCBs.remove(
    this, static_cast<CallBack::Method>(&StickyLabelEditorDlg::onStickyLabelChanged));
  Positioner::Save(this);
}

// The chosen colour has no field of its own: it lives in the band's palette, and bandColor reads
// it back from the Base role.
void StickyLabelEditorDlg::setBandColor(QColor const& colour)
{
  QPalette band = mStickyLabel->palette();
  band.setColor(QPalette::Base, colour);
  band.setColor(QPalette::Window, colour);
  mStickyLabel->setPalette(band);
  QPalette arrow = mEditStickyLabel->palette();
  arrow.setColor(QPalette::Button, colour);
  arrow.setColor(QPalette::Window, colour);
  mEditStickyLabel->setPalette(arrow);
}

QColor StickyLabelEditorDlg::bandColor() const
{
  return mStickyLabel->palette().color(QPalette::Base);
}

void StickyLabelEditorDlg::showLabelText(QString const& format)
{
  mStickyTextEdit->setPlainText(DisplayedText(format, mContact));
}

QString StickyLabelEditorDlg::ShownTooltip(QString const& format, xcptref<Contact> contact)
{
  return tr(DisplayedText(format, contact).toUtf8().constData());
}

void StickyLabelEditorDlg::showTooltip(QString const& format)
{
  mStickyTextEdit->setToolTip(ShownTooltip(format, mContact));
}

void StickyLabelEditorDlg::showDefaultLabel()
{
  QString const format = GetDefaultOption(kStickyLabelFormat);
  showLabelText(format);
  // This replaces the text in the editor, so a member who clears the box and checks it again
  // starts from the default format.
  mStickyLabelFormatTextEdit->setPlainText(format);
  setEditorBackground(mStickyLabelFormatTextEdit, Qt::lightGray);
  mStickyLabelGroupBox->setEnabled(false);
}

void StickyLabelEditorDlg::showDefaultTooltip()
{
  QString const format = GetDefaultOption(kTooltipFormat);
  showTooltip(format);
  mTooltipFormatTextEdit->setPlainText(format);
  setEditorBackground(mTooltipFormatTextEdit, Qt::lightGray);
  mTooltipGroupBox->setEnabled(false);
}

void StickyLabelEditorDlg::onStickyLabelCheckBoxToggled(bool on)
{
  mStickyLabelGroupBox->setEnabled(on);
  mChanged = true;
  if (on) {
    setEditorBackground(mStickyLabelFormatTextEdit, Qt::white);
    showLabelText(mStickyLabelFormatTextEdit->toPlainText());
  } else {
    showDefaultLabel();
  }
}

void StickyLabelEditorDlg::onTooltipCheckBoxToggled(bool on)
{
  mTooltipGroupBox->setEnabled(on);
  mChanged = true;
  if (on) {
    setEditorBackground(mTooltipFormatTextEdit, Qt::white);
    showTooltip(mTooltipFormatTextEdit->toPlainText());
  } else {
    showDefaultTooltip();
  }
}

void StickyLabelEditorDlg::onStickyLabelFormatTextChanged()
{
  mChanged = true;
  showLabelText(mStickyLabelFormatTextEdit->toPlainText());
}

void StickyLabelEditorDlg::onTooltipFormatTextChanged()
{
  mChanged = true;
  showTooltip(mTooltipFormatTextEdit->toPlainText());
}

void StickyLabelEditorDlg::onEditStickyLabelClicked()
{
  QColorDialog chooser(bandColor());
  // A cancelled chooser or an invalid colour leaves the band and both change flags alone.
  if (ModalQuestion::Run(&chooser) != QDialog::Accepted || !chooser.selectedColor().isValid())
    return;
  setBandColor(chooser.selectedColor());
  mChanged = true;
  mColorChanged = true;
}

void StickyLabelEditorDlg::onInsertButtonClicked()
{
  // The insert buttons of both tabs lead here; slotInsert finds the right editor by the open tab.
  ContactFieldsDlg chooser(mFieldMap);
  connect(&chooser, &ContactFieldsDlg::okButtonClicked, this, &StickyLabelEditorDlg::slotInsert);
  ModalQuestion::Run(&chooser);
}

void StickyLabelEditorDlg::slotInsert(QStringList& names)
{
  // Index 0 is the label page because the base class adds it first; another tab order would send
  // tokens to the wrong editor.
  QTextEdit* const target = mTabWidget->currentIndex() != 0 ? mTooltipFormatTextEdit : mStickyLabelFormatTextEdit;
  QString tokens;
  // The names FullName and ZipCode give " #FullName# #ZipCode#", each token with a space before
  // it.
  for (QString const& name : names)
    tokens += QLatin1Char(' ') + kLeftSeparator + name + kRightSeparator;
  // Inserting replaces the selected text, so nothing is done when no field was chosen.
  if (!tokens.isEmpty())
    target->insertPlainText(tokens);
}

void StickyLabelEditorDlg::onOKClicked()
{
  if (!mChanged) {
    accept();
    return;
  }
  // A cleared box stores an empty text, which puts the member back on the default. A checked box
  // with an empty editor has the same effect.
  SetOption(kStickyLabelFormat,
            mStickyLabelCheckBox->isChecked() ? mStickyLabelFormatTextEdit->toPlainText() : QString());
  SetOption(kTooltipFormat, mTooltipCheckBox->isChecked() ? mTooltipFormatTextEdit->toPlainText() : QString());
  QColor const colour = bandColor();
  // Stored only after a colour was picked here; otherwise the default shown in the band would
  // become the contact's own colour.
  if (mColorChanged)
    updateContactsColor(colour);
  emit stickyLabelChanged(colour, mColorChanged);
  accept();
}

void StickyLabelEditorDlg::updateContactsColor(QColor const& colour)
{
  // Without a contact there is no colour of a contact to store; the opener still hears of it.
  if (mContact.isNull())
    return;
  // A failure is shown and goes no further: the formats are already stored, and onOKClicked still
  // sends its signal and closes the dialog.
  try {
    XString id;
    mContact->getName(id);
    MemberIdentity const me;
    ContactCentreAPI centre(me.db, me.member.getConst(), me.password.getConst());
    centre.updateContactsColor(id.getConst(), QtColor(colour).getValue());
  } catch (XException const& error) {
    ModalQuestion::Box(QMessageBox::Information, this, tr("Error"), QString::fromUtf8(error.what()));
  }
}

void StickyLabelEditorDlg::onCancelClicked()
{
  // After a cancel, isStickyLabelChanged tells the opener that there is nothing to take over.
  mChanged = false;
  reject();
}

void StickyLabelEditorDlg::onHelpClicked()
{
  SkillSet::DisplayHelpTopic(RuzizorEdezivuHelp::kSkillSetVendor, RuzizorEdezivuHelp::kSkillSetName,
                             "stickyLabels.html");
}

void StickyLabelEditorDlg::onStickyLabelChanged(void const*)
{
  // postEvent may be called from any thread and takes ownership of the event, which event() then
  // handles in the dialog's thread.
  QCoreApplication::postEvent(this, new LegacyCustomEvent(kStickyLabelUpdatedEvent));
}

bool StickyLabelEditorDlg::event(QEvent* e)
{
  if (e->type() != QEvent::Type(kStickyLabelUpdatedEvent))
    return StickyLabelEditorDlgBase::event(e);
  // Only a page on the default follows the change; a member's own format does not depend on it.
  if (!mStickyLabelCheckBox->isChecked())
    showDefaultLabel();
  if (!mTooltipCheckBox->isChecked())
    showDefaultTooltip();
  return true;
}
