#pragma once
// A journey of a firm whose every name and address another member gave is rich text that names
// the member's files (FIFOs, where a reader would wait for ever): the contact's addresses, web
// sites and firm, the padlocks, a document and a folder, a project and its task, an event, a
// message's subject, a buddy's comment and a department, set at the service as the other members'
// programs send them.
#include "tests/journeys/support/Journey.h"

#include "tests/support/TestFolder.h"
#include "tests/support/UntouchedFiles.h"

#include <QString>

#include <string>

class HostileFirm : public Journey
{
protected:
  // Ann Archer's contact record at the contact centre.
  static std::string const kArchersRecord;

  // A picture tag that names the FIFO <the folder>/<name>, made and watched here, with its
  // slashes written as character references (which a rich text reads as slashes), followed by
  // words that the user reads.
  QString naming(char const* name, QString const& words);
  // The same with the slashes as they are: for an e-mail field of 40 characters.
  QString namingShortly(char const* name);

  // What the firm's other members gave, set at the service as their programs send it.
  void giveTheFirmItsNames();
  // A task for the member in a new project of its name, and an event beside "Budget review", sent
  // while he works.
  void sendTheMemberATaskAndAnEvent();
  // No file that a name names has been opened.
  void expectNothingRead(std::string const& where);

  ShortTestFolder const folder;
  UntouchedFiles untouched;
  QString const homeEmail = namingShortly("h");
  QString const workEmail = namingShortly("w");
  QString const homeWebSite = namingShortly("s");
  QString const companyWebSite = namingShortly("t");
  QString const company = naming("c", QStringLiteral("Archer Lowe"));
  QString const staffPadlock = naming("p", QStringLiteral("Staff"));
  QString const partnersPadlock = naming("q", QStringLiteral("Partners"));
  QString const document = naming("d", QStringLiteral("Notes.txt"));
  QString const folderName = naming("f", QStringLiteral("Letters"));
  QString const task = naming("k", QStringLiteral("Audit"));
  QString const event = naming("e", QStringLiteral("Review"));
  QString const subject = naming("m", QStringLiteral("Lunch"));
  QString const comment = naming("b", QStringLiteral("Back soon"));
  QString const department = naming("r", QStringLiteral("Wills"));
};
