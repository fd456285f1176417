// The records that the Meeting and Telephone Call assistants write as their project's description:
// every piece in its order with its exact breaks, plain one-line values escaped, rich-text fields as
// their editors' own rich text, dates in the program-wide format under the test's own time zone, and
// the description that the record makes in UTF-8.
#include "assistants/collaboration/tests/FormTestSupport.h"
#include "assistants/collaboration/wizards/AssistantRecords.h"
#include "assistants/collaboration/wizards/MeetingWizardBase.h"
#include "assistants/collaboration/wizards/TelephoneCallWizardBase.h"
#include "controls/LegacyTextEdit.h"
#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"
#include "utility/PTime.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace
{

using namespace collaborationtest;

// The value mixes a tag pair, a bare ampersand and a closing break, so unescaped output would
// change the markup around it. The second constant is the same text with its angle brackets and
// ampersand as entities.
QString const kLocation = QStringLiteral("Room <b>4</b> & </BR>");
QString const kLocationEscaped = QStringLiteral("Room &lt;b&gt;4&lt;/b&gt; &amp; &lt;/BR&gt;");

// The text that a browser shows of a description.
QString shownText(QString const& description)
{
  // Reading the HTML back drops the tags and decodes the entities, so an escaped value should come
  // out just as it was typed.
  QTextDocument document;
  document.setHtml(description);
  return document.toPlainText();
}

// The time zone, the moment format and the clock are shared by the whole process. The fixture
// saves the first two, fixes all three and puts them back, so that other tests in the same run are
// not affected.
class AssistantRecords : public CollaborationForms
{
protected:
  void SetUp() override
  {
    CollaborationForms::SetUp();
    char const* const zone = std::getenv("TZ");
    // The value is copied because setenv may invalidate the pointer that getenv returned. The flag
    // below tells an unset variable from an empty one.
    savedZone = zone ? zone : "";
    hadZone = zone != nullptr;
    // Summer time in New York: the record's moments are local ones.
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    // The C library takes up the changed TZ here. Under this rule summer time runs from the second
    // Sunday in March to the first in November, so in 2024 the 5th of March is still EST and June
    // is EDT.
    tzset();
    savedFormat = PTime::MtimeFormat;
    PTime::MtimeFormat = PTime::kDefaultFormat;
    PTime today;
    // Noon is set only after the zone, because turning local time into UTC depends on it. Noon
    // also lies after the form's default of 08:00, which the follow-up test relies on.
    today.setDateTime(20240606, 120000);
    PTime::SetClockOverride(today.getUTC());
  }
  void TearDown() override
  {
    PTime::ClearClockOverride();
    PTime::MtimeFormat = savedFormat;
    // An empty TZ is not the same as none, so a variable that was absent before is removed and not
    // set to an empty string. The tzset() after it makes the restored zone take effect.
    if (hadZone)
      setenv("TZ", savedZone.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
    CollaborationForms::TearDown();
  }

  std::string savedZone;
  bool hadZone = false;
  XString savedFormat;
};

TEST_F(AssistantRecords, TheMeetingRecordInItsFivePieces)
{
  MeetingWizardBase form;
  // Dates and times are passed as plain numbers: 20240305 is 5 March 2024, and 143000 appears in
  // the record as 02:30:00 PM.
  form.mDueDateProjectDesc->setYMD(20240305);
  form.mDueDateTimeProjectDesc->setHHMMSS(143000);
  form.mtextEditLocation->setText(kLocation);
  form.mtextEditAttendees->setText(QStringLiteral("<p>Ann and <i>Bob</i></p>"));
  form.mtextEditGoals->setText(QString::fromUtf8("<p>Σωκράτης и Пётр</p>"));
  HtmlRecord const record = meetingRecord(form);
  // The location is expected escaped, while the three rich-text fields are compared with what
  // their editors return, so the test doesn't depend on Qt's exact markup. No break follows those
  // fields, unlike the one-line values.
  EXPECT_EQ(record.html(), QStringLiteral("<b>Date and Time:  </b>Tue, 05 Mar, 2024; 02:30:00 PM<BR><BR>"
                                          "<b>Location:  </b>") +
                             kLocationEscaped + QStringLiteral("<BR><BR><b>Attendees:</b>") +
                             form.mtextEditAttendees->text() + QStringLiteral("<b>Topic:</b>") +
                             form.mtextEditTopic->text() + QStringLiteral("<b>Goals:</b>") +
                             form.mtextEditGoals->text());
  // Qt may write italics as a tag or as a style, so either form is accepted.
  EXPECT_TRUE(form.mtextEditAttendees->text().contains("<i>Bob</i>") ||
              form.mtextEditAttendees->text().contains("font-style:italic"))
    << "the editor's own rich text";

  QString const description = record.description();
  QString const shown = shownText(description);
  // The location is looked for as it was typed, not escaped, which shows that one reading of the
  // HTML undoes the escaping exactly.
  for (QString const& piece : {QStringLiteral("Date and Time:  Tue, 05 Mar, 2024; 02:30:00 PM"),
                               QStringLiteral("Location:  ") + kLocation, QStringLiteral("Attendees:"),
                               QStringLiteral("Ann and Bob"), QStringLiteral("Topic:"), QStringLiteral("Goals:"),
                               QString::fromUtf8("Σωκράτης и Пётр")})
    EXPECT_TRUE(shown.contains(piece)) << piece.toStdString() << " in " << shown.toStdString();
  // indexOf() gives -1 for a missing label, which would pass as the smaller side. The loop above
  // has already made sure that the labels are there.
  EXPECT_LT(shown.indexOf("Attendees:"), shown.indexOf("Topic:"));
  EXPECT_LT(shown.indexOf("Topic:"), shown.indexOf("Goals:"));
  EXPECT_TRUE(description.contains("qrichtext")) << "a rich-text editor's document";
}

TEST_F(AssistantRecords, EmptyFieldsLeaveTheirLabelsDirectlyBeforeTheirBreaks)
{
  MeetingWizardBase meeting;
  QString const html = meetingRecord(meeting).html();
  // An untouched form takes its date from the fixed clock and its time as 08:00. The empty
  // location adds nothing between the end of its label and the two breaks.
  EXPECT_TRUE(html.startsWith("<b>Date and Time:  </b>Thu, 06 Jun, 2024; 08:00:00 AM<BR><BR><b>Location:  "
                              "</b><BR><BR><b>Attendees:</b>"))
    << html.toStdString();
  QString const shown = shownText(meetingRecord(meeting).description());
  for (char const* label : {"Date and Time:", "Location:", "Attendees:", "Topic:", "Goals:"})
    EXPECT_TRUE(shown.contains(label)) << label;

  TelephoneCallWizardBase call;
  call.mtextEditWhom->setText("Ann");
  EXPECT_TRUE(telephoneCallNotes(call).html().contains("<b>To whom did you speak?  </b>Ann<BR><BR><b>Title:  "
                                                       "</b><BR><BR><b>Company Information:  </b>"));
}

TEST_F(AssistantRecords, TheCallNotesInElevenPiecesWithTheirExactBreaks)
{
  TelephoneCallWizardBase form;
  form.mDueDateProjectDesc->setYMD(20240305);
  // This is 09:15:00. The number has no leading zero, because C++ would read one as the start of
  // an octal literal.
  form.mDueDateTimeProjectDesc->setHHMMSS(91500);
  form.mtextEditWhom->setText(QString::fromUtf8("Ζωή & <Ivan>"));
  form.mEditTitle->setText("CFO");
  form.mtextEditCompany->setText("<p>Acme</p>");
  form.mEditPhone->setText("+1 555 0100");
  form.mEditAddress->setText("zoe@example.com");
  form.mtextEditAttendees->setText("<p>Zoe</p>");
  form.mtextEditTopic->setText("<p>Budget</p>");
  form.mtextEditGoals->setText("<p>Approval</p>");
  // Everything up to the follow-up question is the same in the cases below, so it is built once.
  // Company information is a rich-text field and has a single break after it, where the one-line
  // values have two.
  QString const head = QStringLiteral("<b>Date and Time:  </b>Tue, 05 Mar, 2024; 09:15:00 AM<BR><BR>"
                                      "<b>To whom did you speak?  </b>") +
                       QString::fromUtf8("Ζωή &amp; &lt;Ivan&gt;") +
                       QStringLiteral("<BR><BR><b>Title:  </b>CFO<BR><BR><b>Company Information:  </b>") +
                       form.mtextEditCompany->text() +
                       QStringLiteral("<BR><b>Telephone Number:  </b>+1 555 0100<BR><BR>"
                                      "<b>Email Address:  </b>zoe@example.com<BR><BR><b>Attendees:</b>") +
                       form.mtextEditAttendees->text() + QStringLiteral("<b>Topic:</b>") +
                       form.mtextEditTopic->text() + QStringLiteral("<b>Goals:</b>") + form.mtextEditGoals->text() +
                       QStringLiteral("<b>Follow up call required?</b>");

  // Neither choice, or No: no follow-up line.
  EXPECT_EQ(telephoneCallNotes(form).html(), head + QStringLiteral("  No  <BR><BR>"));
  form.mRadioButtonNo->setChecked(true);
  EXPECT_EQ(telephoneCallNotes(form).html(), head + QStringLiteral("  No  <BR><BR>"));

  // Yes with the follow-up entries untouched: today at 08:00, though that moment has passed.
  form.mRadioButtonYes->setChecked(true);
  EXPECT_EQ(telephoneCallNotes(form).html(),
            head + QStringLiteral("  Yes  <BR><BR><b>Date and Time:  </b>Thu, 06 Jun, 2024; 08:00:00 AM<BR><BR>"));
  // With its own entries set, the follow-up shows those: 20241231 and 173000 become 31 December at
  // 05:30:00 PM. Only the end of the notes is compared, as the head was checked above.
  form.mDueDateFollowUp->setYMD(20241231);
  form.mDueDateTimeFollowUp->setHHMMSS(173000);
  EXPECT_TRUE(telephoneCallNotes(form).html().endsWith(
    "<b>Date and Time:  </b>Tue, 31 Dec, 2024; 05:30:00 PM<BR><BR>"));

  // Reading HTML folds a run of ordinary spaces into one, so finding both spaces here shows that
  // the description preserves them.
  QString const shown = shownText(telephoneCallNotes(form).description());
  EXPECT_TRUE(shown.contains(QString::fromUtf8("To whom did you speak?  Ζωή & <Ivan>"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains("Follow up call required?  Yes")) << shown.toStdString();
}

TEST_F(AssistantRecords, MomentsFollowTheProgramWideFormatAndShowWhatCannotBeHeld)
{
  MeetingWizardBase form;
  // The format is changed for this test only, and TearDown restores it. The %Z shows which half of
  // the zone rule applied.
  PTime::MtimeFormat = "%Y-%m-%d %H:%M %Z";
  form.mDueDateTimeProjectDesc->setHHMMSS(143000);
  form.mDueDateProjectDesc->setYMD(20240305);
  EXPECT_EQ(HtmlRecord::Moment(*form.mDueDateProjectDesc, *form.mDueDateTimeProjectDesc),
            QStringLiteral("2024-03-05 14:30 EST"));
  // Only the date changes. The wall-clock time stays 14:30 while the zone's name moves from EST to
  // EDT.
  form.mDueDateProjectDesc->setYMD(20240606);
  EXPECT_EQ(HtmlRecord::Moment(*form.mDueDateProjectDesc, *form.mDueDateTimeProjectDesc),
            QStringLiteral("2024-06-06 14:30 EDT"));
  // Without a known date there is no moment to format, so question marks appear even though the
  // time is still set.
  form.mDueDateProjectDesc->setDateUnknown();
  EXPECT_EQ(HtmlRecord::Moment(*form.mDueDateProjectDesc, *form.mDueDateTimeProjectDesc), QStringLiteral("???"));
}

TEST_F(AssistantRecords, MarkupTypedIntoARichTextFieldStaysText)
{
  MeetingWizardBase form;
  // The text goes in as characters, not as HTML. The description must therefore hold the tag in
  // escaped form, and reading it back must give exactly what was typed.
  form.mtextEditTopic->insertPlainText("<script>alert(1)</script> & more");
  QString const description = meetingRecord(form).description();
  EXPECT_FALSE(description.contains("<script>"));
  EXPECT_TRUE(shownText(description).contains("<script>alert(1)</script> & more"))
    << shownText(description).toStdString();
}

} // namespace
