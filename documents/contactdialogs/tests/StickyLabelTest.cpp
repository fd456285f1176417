// The sticky label formats against the member's options in the test's own database and the firm's
// options from the contact centre's stand-in; the editor and the fields chooser built offscreen,
// with the colour dialog and the chooser answered through the modal hook.
#include "documents/contactdialogs/ContactFieldsDlg.h"
#include "documents/contactdialogs/StickyLabelEditorDlg.h"

#include "documents/contactdialogs/tests/ContactListTestSupport.h"

#include "controls/LegacyListView.h"
#include "controls/LegacyListViewItem.h"
#include "controls/QtColor.h"
#include "officedata/contacts/ContactOptions.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// Holds a token and a letter outside ASCII, so storing it and reading it back also tests the
// encoding. With the sample contact it shows as "Own: Smith Zoë".
QString const kOwnLabel = QStringLiteral("Own: #LastName# Zoë");

std::string utf8(QString const& text)
{
  return text.toStdString();
}

// Base is the palette role painted behind a text editor's text; the dialog shows its state there,
// light grey for a default format and white for the member's own.
QColor editorBackground(QTextEdit* editor)
{
  return editor->palette().color(QPalette::Base);
}

// What the dialog signalled to its opener.
struct Signalled
{
  // The lambda keeps this pointer and nothing disconnects it, so the recorder must not be copied
  // or moved and has to live until the dialog's last signal.
  explicit Signalled(StickyLabelEditorDlg& dialog)
  {
    QObject::connect(&dialog, &StickyLabelEditorDlg::stickyLabelChanged,
                     [this](QColor colour, bool colourChanged) { calls.emplace_back(colour, colourChanged); });
  }
  // One entry for each emission, so the size also shows whether OK signalled once, twice or not at
  // all.
  std::vector<std::pair<QColor, bool>> calls;
};

QColor bandOf(StickyLabelEditorDlg const& dialog)
{
  return dialog.mStickyLabel->palette().color(QPalette::Base);
}

} // namespace

class StickyLabelTest : public ContactListTest
{
protected:
  // The answerer is set through a static call and would outlast the test. Clearing it first keeps
  // a lambda of this test from answering a dialog opened during the base class's clean-up or in
  // the next test.
  void TearDown() override
  {
    ModalQuestion::SetDialogAnswerer(nullptr);
    ContactListTest::TearDown();
  }

  // Ann Smith of sampleContact, with the values given.
  static xcptref<Contact> annWith(std::initializer_list<std::pair<char const*, char const*>> values)
  {
    // The handle is const, so changes go through modify(). Each call starts from its own sample
    // contact, which lets one test hold several variants side by side.
    xcptref<Contact> const contact = sampleContact("101");
    for (auto const& [name, value] : values)
      modify(contact)->setValue(name, value);
    return contact;
  }

  // Fetches the firm's options answered with the values given.
  void useFirmOptions(std::initializer_list<std::pair<char const*, char const*>> values)
  {
    xcptref<SmartObject> const options(new ContactOptions());
    modify(options)->setName("Options");
    for (auto const& [name, value] : values)
      modify(options)->setValue(name, value);
    std::string const text = exported(options);
    centre.answer("getContactOptions",
                  [text](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(text); });
    // The answer has to be registered before the cached options are dropped, since the fetch that
    // follows is the one it must serve.
    RuzizorEdezivu::Get().invalidateContactOptions();
    // Waits for the new options and for an empty outbox, so no request is still under way when the
    // test goes on. A failed ASSERT leaves just this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(eventually([] { return !RuzizorEdezivu::Get().getContactOptions().isNull() && outboxIsEmpty(); }));
  }
};

TEST_F(StickyLabelTest, FormatsShowTheContactsValuesInOnePass)
{
  xcptref<Contact> const ann = sampleContact("101");
  xcptref<Contact> const noExtension = annWith({{Contact::kWorkPhoneExt, ""}});
  xcptref<Contact> const alone = sampleContact("102");
  modify(alone)->clearOffice();
  modify(alone)->clearHome();
  // The first name looks like a token and the last name like regular expression back references. A
  // second pass over the result would turn "#LastName#" into the last name, and a regex
  // replacement could swallow "\\1".
  xcptref<Contact> const tricky = annWith({{Contact::kFirstName, "#LastName#"}, {Contact::kLastName, "\\1 $1"}});
  xcptref<Contact> const foreign = annWith({{Contact::kFirstName, "Zoë"}, {Contact::kLastName, "Ångström 李"}});
  // The first name holds control characters that are valid text; the last name is two bytes that
  // can't occur in UTF-8 and is checked separately after the table.
  xcptref<Contact> const raw = annWith({{Contact::kFirstName, "a\x01\tb"}, {Contact::kLastName, "\xff\xfe"}});
  QString const longText(65536, QLatin1Char('x'));
  xcptref<Contact> const huge = annWith({{Contact::kLastName, longText.toUtf8().constData()}});
  struct Case
  {
    char const* label;
    QString format;
    xcptref<Contact> contact;
    QString shown;
  };
  // In "##LastName##" the first # opens nothing, the token in the middle becomes Smith and the
  // last # stays, giving "#Smith#". A missing office or home empties its tokens, so six of them
  // leave five bars, while a null contact leaves the format untouched. The NUL row needs
  // QStringLiteral, which keeps the full length where a plain literal would end at the NUL.
  Case const cases[] = {
    {"the built-in label", "#LastName#, #FirstName#", ann, "Smith, Ann"},
    {"a token twice", "#FirstName#/#FirstName#", ann, "Ann/Ann"},
    {"other case, unknown token, lone #", "#lastname# #FullName# # x", ann, "#lastname# #FullName# # x"},
    {"a # before a token", "##LastName##", ann, "#Smith#"},
    {"an unterminated token", "#LastName", ann, "#LastName"},
    {"a NUL inside a token", QStringLiteral("#LastName\0x#"), ann, QStringLiteral("#LastName\0x#")},
    {"extension", "#WorkPhoneNumber#", ann, "555-0100 ext 12"},
    {"no extension", "#WorkPhoneNumber#", noExtension, "555-0100"},
    {"office and home", "#CompanyName#|#OfficeAddress#|#HomePhoneNumber#", ann,
     "Smith & Co|9 Main St\nSuite 4\nSpringfield, IL 62701|555-0199"},
    {"no office, no home", "[#CompanyName#|#OfficeFaxNumber#|#CompanyWebSite#|#OfficeAddress#|#HomePhoneNumber#|"
                           "#HomeAddress#]",
     alone, "[|||||]"},
    {"null contact", "#LastName#, #FirstName#", xcptref<Contact>(), "#LastName#, #FirstName#"},
    {"values are never read as tokens", "#FirstName# #LastName#", tricky, "#LastName# \\1 $1"},
    {"UTF-8 values", "#FirstName# #LastName#", foreign, QStringLiteral("Zoë Ångström 李")},
    {"control characters", "#FirstName#", raw, QStringLiteral("a\x01\tb")},
    {"64 KB of lone #", QString(65536, QLatin1Char('#')), ann, QString(65536, QLatin1Char('#'))},
    {"a 64 KB value", "<#LastName#>", huge, QLatin1Char('<') + longText + QLatin1Char('>')},
  };
  for (Case const& c : cases)
    EXPECT_EQ(StickyLabelEditorDlg::DisplayedText(c.format, c.contact), c.shown) << c.label;
  // Bytes that are no UTF-8 are shown as replacement characters, not lost with their neighbours.
  QString const invalid = StickyLabelEditorDlg::DisplayedText("<#LastName#>", raw);
  // Checks the ends and the presence of a replacement character, but leaves open how many stand
  // for the two bad bytes.
  EXPECT_TRUE(invalid.startsWith('<') && invalid.endsWith('>') && invalid.contains(QChar::ReplacementCharacter));
}

TEST_F(StickyLabelTest, TheFieldTableAndSingleFields)
{
  XString2XStringMap const& fields = StickyLabelEditorDlg::GetPredefinedFields();
  EXPECT_EQ(fields.getCount(), 23u);
  // The same address twice means that one shared table is handed out; the count is then taken
  // again because a second filling would show there.
  EXPECT_EQ(&StickyLabelEditorDlg::GetPredefinedFields(), &fields);
  EXPECT_EQ(fields.getCount(), 23u) << "filled once";
  // For these names the table maps the field to itself.
  for (char const* name : {"ClientID", "SSNTIN", "CompanyName", "HomeAddress", "WorkPhoneNumber"})
    EXPECT_STREQ(fields.lookup(name), name);

  xcptref<Contact> const ann = sampleContact("101");
  EXPECT_EQ(utf8(StickyLabelEditorDlg::GetContactField("ClientID", ann)), "K-7");
  EXPECT_EQ(StickyLabelEditorDlg::GetContactField("HomeAddress", ann), QString::fromUtf8(ann->getHomeAddress().getConst()));
  EXPECT_TRUE(StickyLabelEditorDlg::GetContactField("HomeAddress", ann).startsWith("1 Elm St\n"));
  EXPECT_EQ(utf8(StickyLabelEditorDlg::GetContactField("Nickname", ann)), "Annie");
  // Asking for a single field is stricter than formatting: an unknown name or a null contact
  // throws here, whereas DisplayedText leaves the token standing.
  EXPECT_ANY_THROW(StickyLabelEditorDlg::GetContactField("NoSuchValue", ann));
  EXPECT_ANY_THROW(StickyLabelEditorDlg::GetContactField("LastName", xcptref<Contact>()));
}

TEST_F(StickyLabelTest, OptionsComeFromTheMemberThenTheFirmThenTheBuiltInTexts)
{
  QString const builtInLabel = "#LastName#, #FirstName#\n#WorkPhoneNumber#";
  QString const builtInTip = "#LastName#, #FirstName#\n#WorkPhoneNumber#\n#CompanyName#\n#OfficeAddress#";
  // Neither: the firm's options not fetched yet.
  EXPECT_EQ(StickyLabelEditorDlg::GetOption("StickyLabelFormat", false), "");
  // The second argument decides the fallback: with false the answer is the member's own text or
  // nothing, with true the search goes on to the firm's and then the built-in text.
  EXPECT_EQ(StickyLabelEditorDlg::GetOption("StickyLabelFormat", true), builtInLabel);
  EXPECT_EQ(StickyLabelEditorDlg::GetOption("TooltipFormat", true), builtInTip);
  EXPECT_EQ(StickyLabelEditorDlg::GetDefaultOption("StickyLabelColor"), "#ff0000");
  // A name without a built-in text gives an empty string and no error.
  EXPECT_EQ(StickyLabelEditorDlg::GetDefaultOption("ShowPhoto"), "");

  // The member's own, in UTF-8; an empty value returns him to the default.
  StickyLabelEditorDlg::SetOption("StickyLabelFormat", kOwnLabel);
  EXPECT_EQ(StickyLabelEditorDlg::GetOption("StickyLabelFormat", false), kOwnLabel);
  EXPECT_EQ(StickyLabelEditorDlg::GetOption("StickyLabelFormat", true), kOwnLabel);
  // Storing an empty text is the way back to the default. The editor's OK button relies on this
  // for a page whose box is not ticked.
  StickyLabelEditorDlg::SetOption("StickyLabelFormat", "");
  EXPECT_EQ(StickyLabelEditorDlg::GetOption("StickyLabelFormat", true), builtInLabel);

  // The firm's, under its own names; what it lacks stays built in.
  ASSERT_NO_FATAL_FAILURE(useFirmOptions({{"RuzizorEdezivuLabel", "Firm #FirstName# 李"}, {"StickyLabelColor", "#00ff00"}}));
  // The firm's text must not pass for the member's own, or the editor would open with the box
  // ticked.
  EXPECT_EQ(StickyLabelEditorDlg::GetOption("StickyLabelFormat", false), "");
  EXPECT_EQ(StickyLabelEditorDlg::GetOption("StickyLabelFormat", true), QStringLiteral("Firm #FirstName# 李"));
  // The fallback goes option by option: the firm's answer has a label and a colour but no tooltip
  // text, so that one alone stays built in.
  EXPECT_EQ(StickyLabelEditorDlg::GetOption("TooltipFormat", true), builtInTip);
  EXPECT_EQ(StickyLabelEditorDlg::GetDefaultOption("StickyLabelColor"), "#00ff00");
}

TEST_F(StickyLabelTest, AMemberWithoutOwnFormatsSeesGreyDefaultsAndOKStoresEmptyTexts)
{
  StickyLabelEditorDlg dialog(sampleContact("101"));
  EXPECT_EQ(dialog.objectName(), "StickyLabelEditorDlg");
  EXPECT_FALSE(dialog.mStickyLabelCheckBox->isChecked());
  EXPECT_FALSE(dialog.mTooltipCheckBox->isChecked());
  // With the box clear the group is disabled, so the default text can be seen but not edited.
  EXPECT_FALSE(dialog.mStickyLabelGroupBox->isEnabled());
  EXPECT_FALSE(dialog.mTooltipGroupBox->isEnabled());
  EXPECT_EQ(editorBackground(dialog.mStickyLabelFormatTextEdit), QColor(Qt::lightGray));
  EXPECT_EQ(editorBackground(dialog.mTooltipFormatTextEdit), QColor(Qt::lightGray));
  EXPECT_EQ(dialog.mStickyLabelFormatTextEdit->toPlainText(), StickyLabelEditorDlg::GetDefaultOption("StickyLabelFormat"));
  // The preview is the default format filled in: "#LastName#, #FirstName#" on the first line, then
  // the work phone with its extension.
  EXPECT_EQ(dialog.mStickyTextEdit->toPlainText(), "Smith, Ann\n555-0100 ext 12");
  // The tool tip must hold the plain ampersand and not "&amp;", so the values are not escaped as
  // rich text would need.
  EXPECT_TRUE(dialog.mStickyTextEdit->toolTip().contains("Smith & Co")) << "the values in the tool tip as written";
  EXPECT_EQ(bandOf(dialog), QColor(Qt::red));
  dialog.show();
  // Lets the events queued by show() run before the picture is taken.
  QApplication::processEvents();
  saveScreenshot(dialog, "StickyLabelEditorDlg-defaults");

  Signalled changed(dialog);
  dialog.mOKPushButton->click();
  ASSERT_EQ(changed.calls.size(), 1u);
  EXPECT_EQ(changed.calls[0].first, QColor(Qt::red));
  // OK signals even when nothing was changed; the flag, not the signal itself, tells the opener
  // whether the colour is new.
  EXPECT_FALSE(changed.calls[0].second);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The default text on display must not be saved as the member's own. If it were, later changes
  // to the firm's text would no longer reach him.
  EXPECT_EQ(StickyLabelEditorDlg::GetOption("StickyLabelFormat", false), "");
  EXPECT_EQ(StickyLabelEditorDlg::GetOption("TooltipFormat", false), "");
  EXPECT_TRUE(centre.requestsFor("updateContactsColor").empty());
}

TEST_F(StickyLabelTest, OwnFormatsAreEditedAndTheCheckBoxPutsTheDefaultBack)
{
  // Stored before the dialog is built, so the editor opens with the label page ticked.
  StickyLabelEditorDlg::SetOption("StickyLabelFormat", kOwnLabel);
  xcptref<Contact> const ann = sampleContact("101");
  // A colour on the contact itself takes the place of the default red in the band.
  modify(ann)->setColor(QtColor(0, 0, 255).getValue());
  StickyLabelEditorDlg dialog(ann);
  EXPECT_TRUE(dialog.mStickyLabelCheckBox->isChecked());
  EXPECT_TRUE(dialog.mStickyLabelGroupBox->isEnabled());
  // The two pages are independent: an own label leaves the tooltip page on its default.
  EXPECT_FALSE(dialog.mTooltipGroupBox->isEnabled());
  EXPECT_EQ(dialog.mStickyTextEdit->toPlainText(), QStringLiteral("Own: Smith Zoë"));
  EXPECT_EQ(bandOf(dialog), QColor(0, 0, 255));
  dialog.show();
  QApplication::processEvents();
  saveScreenshot(dialog, "StickyLabelEditorDlg-own");

  dialog.mStickyLabelFormatTextEdit->setPlainText("Typed #FirstName#");
  // The preview follows the editor's text at once, without OK.
  EXPECT_EQ(dialog.mStickyTextEdit->toPlainText(), "Typed Ann");
  // Clearing the box throws away the typed text and puts the default format back; the preview
  // follows, as the last check of this group shows.
  dialog.mStickyLabelCheckBox->setChecked(false);
  EXPECT_EQ(dialog.mStickyLabelFormatTextEdit->toPlainText(), StickyLabelEditorDlg::GetDefaultOption("StickyLabelFormat"));
  EXPECT_EQ(editorBackground(dialog.mStickyLabelFormatTextEdit), QColor(Qt::lightGray));
  EXPECT_FALSE(dialog.mStickyLabelGroupBox->isEnabled());
  EXPECT_EQ(dialog.mStickyTextEdit->toPlainText(), "Smith, Ann\n555-0100 ext 12");

  // The tooltip page switched on keeps what it shows, now white and the member's own.
  dialog.mTooltipCheckBox->setChecked(true);
  dialog.mTooltipFormatTextEdit->setPlainText("Tip <#LastName#>");
  EXPECT_EQ(editorBackground(dialog.mTooltipFormatTextEdit), QColor(Qt::white));
  EXPECT_TRUE(dialog.mStickyTextEdit->toolTip().contains("Tip <Smith>"));
  dialog.mOKPushButton->click();
  // The stored label is emptied too, so the member is back on the default after OK and not just in
  // the editor.
  EXPECT_EQ(StickyLabelEditorDlg::GetOption("StickyLabelFormat", false), "");
  EXPECT_EQ(StickyLabelEditorDlg::GetOption("TooltipFormat", false), "Tip <#LastName#>");
}

TEST_F(StickyLabelTest, InsertPutsTheChosenFieldsInRowOrderIntoThePageShown)
{
  StickyLabelEditorDlg dialog(sampleContact("101"));
  dialog.mTooltipCheckBox->setChecked(true);
  // Page 1 is the tooltip; the insertion has to go to its editor.
  dialog.mTabWidget->setCurrentIndex(1);
  dialog.mTooltipFormatTextEdit->setPlainText("Tip:");
  // setPlainText leaves the cursor at the start, where the fields would land in front of "Tip:".
  dialog.mTooltipFormatTextEdit->moveCursor(QTextCursor::End);
  QString const label = dialog.mStickyLabelFormatTextEdit->toPlainText();
  // Must be set before the click, because the chooser runs modally inside it and the click returns
  // once the chooser is closed.
  ModalQuestion::SetDialogAnswerer([](QDialog& shown) {
    // The cast to a reference throws if some other dialog comes up, so a wrong dialog can't be
    // answered by mistake.
    auto& chooser = dynamic_cast<ContactFieldsDlg&>(shown);
    // Chosen last name first: the rows' order counts.
    chooser.mFieldListView->setSelected(chooser.mFieldListView->findItem("LastName", 0), true);
    chooser.mFieldListView->setSelected(chooser.mFieldListView->findItem("FirstName", 0), true);
    chooser.mOKPushButton->click();
  });
  dialog.mTooltipInsertButton->click();
  // Each name is wrapped in # signs and set off by a space, so "Tip:" with the two names becomes
  // "Tip: #FirstName# #LastName#".
  EXPECT_EQ(dialog.mTooltipFormatTextEdit->toPlainText(), "Tip: #FirstName# #LastName#");
  EXPECT_EQ(dialog.mStickyLabelFormatTextEdit->toPlainText(), label);

  // Nothing chosen: nothing inserted.
  ModalQuestion::SetDialogAnswerer([](QDialog& shown) { static_cast<ContactFieldsDlg&>(shown).mOKPushButton->click(); });
  dialog.mTooltipInsertButton->click();
  EXPECT_EQ(dialog.mTooltipFormatTextEdit->toPlainText(), "Tip: #FirstName# #LastName#");
}

TEST_F(StickyLabelTest, ColourChoicesReachTheContactCentreAndARefusalStillReachesTheOpener)
{
  xcptref<Contact> const ann = sampleContact("101");
  StickyLabelEditorDlg dialog(ann);
  // Cancelled: nothing changes.
  ModalQuestion::SetDialogAnswerer([](QDialog& shown) { shown.reject(); });
  dialog.mEditStickyLabel->click();
  // A rejected colour dialog must leave both the flag and the band alone, or OK would send a
  // colour that nobody chose.
  EXPECT_FALSE(dialog.isColorChanged());
  EXPECT_EQ(bandOf(dialog), QColor(Qt::red));

  ModalQuestion::SetDialogAnswerer([](QDialog& shown) {
    auto& chooser = dynamic_cast<QColorDialog&>(shown);
    // The colour has to be set before accept(), which takes the current one as the choice.
    chooser.setCurrentColor(QColor(0x12, 0x34, 0x56));
    chooser.accept();
  });
  dialog.mEditStickyLabel->click();
  EXPECT_TRUE(dialog.isColorChanged());
  EXPECT_EQ(bandOf(dialog), QColor(0x12, 0x34, 0x56));
  // Registered before OK, since that click sends the request; this answer makes the contact centre
  // refuse it.
  centre.answer("updateContactsColor",
                [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("500 Refused~~"); });
  Signalled changed(dialog);
  dialog.mOKPushButton->click();
  ASSERT_EQ(changed.calls.size(), 1u);
  // The refusal is reported, but the signal still carries the new colour with the flag set, and
  // the dialog closes as accepted.
  EXPECT_EQ(changed.calls[0].first, QColor(0x12, 0x34, 0x56));
  EXPECT_TRUE(changed.calls[0].second);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ASSERT_EQ(asked.size(), 1u);
  // rfind with position 0 matches at the very start or not at all, so this tests the beginning of
  // the message.
  EXPECT_EQ(asked[0].rfind("Error: ", 0), 0u) << asked[0];
  std::vector<ServiceStandIn::Request> const sent = centre.requestsFor("updateContactsColor");
  ASSERT_EQ(sent.size(), 1u);
  // The colour goes out as a decimal number: 0x123456 with 0x1000000 added is 0x1123456, sent as
  // 17970262. The text is searched for within the query, which may hold more than these two
  // parameters.
  EXPECT_NE(sent[0].query.find("contactID=101&color=" + std::to_string(0x1123456)), std::string::npos)
    << sent[0].query;
}

TEST_F(StickyLabelTest, NoContactAndNothingChangedStoresAndEmitsNothing)
{
  // An own text is stored first, so that an OK which wrongly saved the clear box as an empty text
  // would be noticed below.
  StickyLabelEditorDlg::SetOption("TooltipFormat", "Mine");
  StickyLabelEditorDlg dialog;
  // Without a contact the dialog does not load the options: the box stays clear despite the stored
  // text, and the group stays enabled, unlike in a dialog with a contact.
  EXPECT_FALSE(dialog.mTooltipCheckBox->isChecked());
  EXPECT_TRUE(dialog.mTooltipGroupBox->isEnabled());
  // The text shown before OK, kept to prove that the preview is not filled in afterwards either.
  QString const formText = dialog.mStickyTextEdit->toPlainText();
  Signalled changed(dialog);
  dialog.mOKPushButton->click();
  EXPECT_TRUE(changed.calls.empty());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(StickyLabelEditorDlg::GetOption("TooltipFormat", false), "Mine");
  EXPECT_EQ(dialog.mStickyTextEdit->toPlainText(), formText);
}

TEST_F(StickyLabelTest, NewFirmDefaultsReplaceOnlyThePagesOnTheDefault)
{
  // Puts the two pages in different states, the label the member's own and the tooltip on the
  // default, before the firm's options arrive with new texts for both.
  StickyLabelEditorDlg::SetOption("StickyLabelFormat", kOwnLabel);
  StickyLabelEditorDlg dialog(sampleContact("101"));
  // The dialog is already open here, so the new texts have to reach it from outside and not
  // through its constructor.
  ASSERT_NO_FATAL_FAILURE(useFirmOptions({{"RuzizorEdezivuLabel", "Firm label"}, {"RuzizorEdezivuTip", "Firm #ClientID#"}}));
  // The contact manager's callback posted the refresh; it ran on this thread.
  ASSERT_TRUE(eventually([&] { return dialog.mTooltipFormatTextEdit->toPlainText() == "Firm #ClientID#"; }));
  // The preview is refreshed along with the format: "#ClientID#" already shows as K-7.
  EXPECT_TRUE(dialog.mStickyTextEdit->toolTip().contains("Firm K-7"));
  EXPECT_FALSE(dialog.mTooltipGroupBox->isEnabled());
  // The firm sent a new label as well, but the member's own text must not be overwritten while he
  // may be editing it.
  EXPECT_EQ(dialog.mStickyLabelFormatTextEdit->toPlainText(), kOwnLabel);
}

TEST_F(StickyLabelTest, TheFieldsChooserListsByNameAndGivesTheRowsInOrder)
{
  // Given out of order on purpose; the rows are expected sorted by field name.
  QMap<QString, QString> fields{{"LastName", "Contact's last name"}, {"ClientID", "Client"}, {"FirstName", "First"}};
  ContactFieldsDlg chooser(fields);
  EXPECT_EQ(chooser.objectName(), "ContactFieldsDlg");
  EXPECT_EQ(chooser.windowTitle(), "Predefined Fields for Contact Information");
  std::vector<std::string> rows;
  for (LegacyListViewItem* row = chooser.mFieldListView->firstChild(); row; row = row->nextSibling())
    rows.push_back(utf8(row->text(0)) + "=" + utf8(row->text(1)));
  EXPECT_EQ(rows, (std::vector<std::string>{"ClientID=Client", "FirstName=First", "LastName=Contact's last name"}));
  chooser.show();
  QApplication::processEvents();
  saveScreenshot(chooser, "ContactFieldsDlg");

  // The marker tells a signal that was never sent from one that carried an empty list.
  QStringList emitted{"unset"};
  QObject::connect(&chooser, &ContactFieldsDlg::okButtonClicked, [&](QStringList& names) { emitted = names; });
  // Cancel must close the chooser without the signal. The same object is then used again for OK,
  // so rejecting it must not disturb its rows or their selection.
  chooser.mCancelPushButton->click();
  EXPECT_EQ(emitted, QStringList{"unset"});
  EXPECT_EQ(chooser.result(), QDialog::Rejected);
  chooser.mFieldListView->setSelected(chooser.mFieldListView->findItem("LastName", 0), true);
  chooser.mFieldListView->setSelected(chooser.mFieldListView->findItem("ClientID", 0), true);
  chooser.mOKPushButton->click();
  // LastName was selected first, yet ClientID comes first: the list follows the rows and not the
  // order of the clicks.
  EXPECT_EQ(emitted, (QStringList{"ClientID", "LastName"}));
  EXPECT_EQ(chooser.result(), QDialog::Accepted);

  QMap<QString, QString> none;
  ContactFieldsDlg empty(none);
  QStringList got{"unset"};
  QObject::connect(&empty, &ContactFieldsDlg::okButtonClicked, [&](QStringList& names) { got = names; });
  empty.mOKPushButton->click();
  // With no rows at all OK still sends its signal, and the empty list replaces the marker.
  EXPECT_TRUE(got.isEmpty());
}
