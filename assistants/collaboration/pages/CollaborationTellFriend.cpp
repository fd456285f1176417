// The tell-a-friend mail: a letter about the selected assistant (or the service in general),
// signed with the member's name from the contact centre, in a new send window of the messenger.
#include "assistants/collaboration/pages/CollaborationAssistantList.h"
#include "assistants/collaboration/pages/CollaborationWizardPanel.h"

char const* const CollaborationWizardPanel::kDefaultTFriendBody =
    "<html><head></head><body><br><p>I trust this email finds you well. I discovered a great new service that has eliminated some of my administrative headaches and thought you may benefit from it as well.  The solution I found is called Vesk.</p><p>#SpecificWizardText1#</p><p>#SpecificWizardText2#</p>#SpecificWizardText3#  #SpecificWizardText4#<p>I've saved so much time using Vesk!  It does the follow-up for me and sends out automatic due date reminders so I can spend my time on other activities.  I don't have to worry about things falling through the cracks.</p><p>The company has a demo on their website - and you can <a href="
    "\"#SpecificWizardURL#\""
    "> sign up for a FREE Trial</a>. I encourage you to check it out! It helped me tremendously and can help you too.</p>Best Regards,<br>#originator#</body></html>";
char const* const CollaborationWizardPanel::kDefaultWizardTFriendSubject = "A personal assistant to help you";
char const* const CollaborationWizardPanel::kDefaultWizardTFriendText1 =
    "<p>If you're like me, you rely on several team members to complete projects. I used to spend a lot of time and energy coordinating work, delegating assignments, and following up with team members to make sure due dates were met.  All this is much easier now that I'm using Vesk as a Personal Assistant.</p>";
char const* const CollaborationWizardPanel::kDefaultWizardTFriendText2 =
    "<p>Vesk walks me through step-by-step to create a project folder, assign work to others, add documents and files to be shared, and set due date reminder notifications.  Vesk monitors the work so I don't have to worry about things falling through the cracks.</p>";
char const* const CollaborationWizardPanel::kDefaultWizardTFriendText3 =
    "With Vesk, I can assign work to anyone with an Internet connection. Vesk provides me a secure online environment to communicate assignment instructions and share documents.  This way, all information relating to the project I'm working on is kept together and participants have access to the most up-to-date documents.";

XString CollaborationWizardPanel::MtellFriendLinks[kTellFriendLinkCount] = {
    XString("http://www.veskagent.com/trial"),
    XString("http://www.veskagent.com/trial?assistant=meeting"),
    XString("http://www.veskagent.com/trial?assistant=email"),
    XString("http://www.veskagent.com/trial?assistant=document"),
    XString("http://www.veskagent.com/trial?assistant=telephone"),
    XString("http://www.veskagent.com/trial?assistant=information"),
    XString("http://www.veskagent.com/trial?assistant=memorized"),
};

namespace
{

// The setting's link when it is a web address, else the general one when that is, else none.
QString trialLink(int index)
{
  for (int const candidate : {index, 0})
    if (isWebAddress(CollaborationWizardPanel::MtellFriendLinks[candidate].getConst()))
      return QString::fromUtf8(CollaborationWizardPanel::MtellFriendLinks[candidate].getConst()).toHtmlEscaped();
  return QString();
}

QString paragraph(char const* text)
{
  return QString::fromUtf8(text ? text : "");
}

} // namespace

XString CollaborationWizardPanel::ComposeTellFriendLetter(QString const& entryText, QString const& originator)
{
  QString letter = QString::fromUtf8(kDefaultTFriendBody);
  letter.replace(QLatin1String("#originator#"), originator.toHtmlEscaped());
  QString texts[4];
  int linkIndex = 0;
  if (CollaborationAssistantEntry const* const entry = CollaborationAssistantEntry::Find(entryText)) {
    for (int i = 0; i < 4; ++i)
      texts[i] = paragraph(entry->letterParagraphs[i]);
    linkIndex = entry->linkIndex;
  } else {
    texts[0] = paragraph(kDefaultWizardTFriendText1);
    texts[1] = paragraph(kDefaultWizardTFriendText2);
    texts[2] = paragraph(kDefaultWizardTFriendText3);
  }
  for (int i = 0; i < 4; ++i)
    letter.replace(QStringLiteral("#SpecificWizardText%1#").arg(i + 1), texts[i]);
  letter.replace(QLatin1String("#SpecificWizardURL#"), trialLink(linkIndex));
  return XString(letter.toUtf8().constData());
}

void CollaborationWizardPanel::pushButtonTellFriendClicked()
{
  QString const entry = selectedEntry();
  XString member;
  QString originator;
  if (FetchOriginator(member, originator))
    OpenTellFriendMail(member, kDefaultWizardTFriendSubject, ComposeTellFriendLetter(entry, originator));
}
