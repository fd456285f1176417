#pragma once
// What the tests of the CSV import window share: the contact lists' fixture (the member jo on a real
// Marlobase2, the contact centre's stand-in, the modal questions answered and recorded), files
// written into the test's folder, and an import window on one of them, shown and active.
#include "plugins/csvimport/CsvImportDlg.h"
#include "plugins/csvimport/MapListView.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtListViewSig.h"
#include "documents/contactdialogs/tests/ContactListTestSupport.h"
#include "tests/support/TestFolder.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <string>

class CsvImportTest : public ContactListTest
{
protected:
  void SetUp() override
  {
    ContactListTest::SetUp();
    MemberProfile::SetMemberPassword(session, "jo", "s3cret", false);
    folder = TestFolder::make("csv");
  }

  void TearDown() override
  {
    delete window.data();
    ContactListTest::TearDown();
  }

  std::string file(char const* name, char const* text)
  {
    std::string const path = folder + "/" + name;
    TestFolder::writeFile(path, text);
    return path;
  }

  // A new import window on the file, shown and active.
  CsvImportDlg& open(std::string const& path)
  {
    delete window.data();
    window = new CsvImportDlg(path.c_str());
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    return *window;
  }

  LegacyListViewItem* row(char const* path) const { return window->mMapListView->itemWithPath(QString::fromUtf8(path)); }
  std::string mapped(char const* path) const
  {
    LegacyListViewItem* const item = row(path);
    return item ? item->text(1).toStdString() : "(no row " + std::string(path) + ")";
  }
  QStringList titles() const
  {
    QStringList shown;
    for (LegacyListViewItem* title = window->mTitleListView->firstChild(); title; title = title->nextSibling())
      shown << title->text(0);
    return shown;
  }
  // The titles in the order the list shows them: the member's locale's (a German or Turkish one puts
  // "HOME~ZIP" and "Home", "E Mail" and "email" otherwise than code points do).
  static QStringList inListOrder(QStringList titles)
  {
    std::stable_sort(titles.begin(), titles.end(),
                     [](QString const& a, QString const& b) { return LegacyListViewItem::CompareTexts(a, b) < 0; });
    return titles;
  }

  std::string folder;
  QPointer<CsvImportDlg> window;
};
