#include "skillsdk/FindDlg.h"

#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"

#include "controls/QtComboBox.h"
#include "controls/RemovableListBox.h"
#include "objectwidgets/SmartListView.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

int const FindDlg::kSearchTextMaxCount = 50;
char const* const FindDlg::kSearchTextSeparator = "\n";

namespace
{
xcptref<Finder> memberFindSettings()
{
  SmartManager& db = SkillSetManager::GetDB();
  return MemberProfile::GetFindSettings(db, MemberProfile::GetMemberName(db, true));
}
} // namespace

FindDlg::FindDlg(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f)
  : FindDlgBase(parent, name, modal, f)
{
  auto* const list = new RemovableListBox(nullptr, "mSearchList");
  mSearchComboBox->setView(list);
  loadSettings();
  connect(list, &RemovableListBox::itemRemoved, this, &FindDlg::saveSearchTexts);
  connect(mMatchCase, &QCheckBox::toggled, this, &FindDlg::toggleCaseChanged);
}

FindDlg::~FindDlg() = default;

void FindDlg::Display(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f)
{
  FindDlg dialog(parent, name, modal, f);
  ModalQuestion::Run(&dialog);
}

void FindDlg::loadSettings()
{
  mFinder = memberFindSettings();
  mForward = true;
  modify(mFinder)->setForwardSearch(true);
  QString const texts = QString::fromUtf8(mFinder->getText().getConst());
  mSearchComboBox->addItems(texts.split(QString::fromLatin1(kSearchTextSeparator), Qt::SkipEmptyParts));
  mSearchTextCount = mSearchComboBox->count();
  mMatchCase->setChecked(mFinder->shouldSearchCase());
  mNextButton->setDefault(true);
}

void FindDlg::saveSettings()
{
  QString const text = mSearchComboBox->currentText();
  int const found = mSearchComboBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  bool changed = mSearchComboBox->count() != mSearchTextCount;
  if (found > 0) {
    mSearchComboBox->removeItem(found);
    mSearchComboBox->insertItem(0, text);
    mSearchComboBox->setCurrentIndex(0);
    changed = true;
  } else if (found < 0) {
    if (mSearchComboBox->count() >= kSearchTextMaxCount)
      mSearchComboBox->removeItem(mSearchComboBox->count() - 1);
    mSearchComboBox->insertItem(0, text);
    mSearchComboBox->setCurrentIndex(0);
    changed = true;
  }
  if (changed) {
    saveSearchTexts();
    mSearchTextCount = mSearchComboBox->count();
  }
  if (mCaseToggled) {
    modify(mFinder)->setCaseSensitive(mMatchCase->isChecked());
    mCaseToggled = false;
  }
}

void FindDlg::saveSearchTexts()
{
  QStringList texts;
  for (int i = 0; i < mSearchComboBox->count(); ++i)
    texts << mSearchComboBox->itemText(i);
  modify(mFinder)->setSearchText(texts.join(QString::fromLatin1(kSearchTextSeparator)).toUtf8().constData());
}

void FindDlg::toggleCaseChanged()
{
  mCaseToggled = !mCaseToggled;
}

void FindDlg::next()
{
  mForward = true;
  accept();
}

void FindDlg::back()
{
  mForward = false;
  accept();
}

void FindDlg::accept()
{
  if (parentWidget())
    find(parentWidget());
  else if (SkillSet::Mmanager)
    SkillSet::Mmanager->processAction(SkillSet::kFind, this);
}

void FindDlg::help()
{
  SkillSet::DisplayHelpTopic(AgentSDKHelp::kSkillSetVendor, AgentSDKHelp::kEbbrook, "VeskPreferences.htm");
}

void FindDlg::find(QWidget* target)
{
  Find(target, mSearchComboBox->currentText(), mForward, mMatchCase->isChecked());
  saveSettings();
}

void FindDlg::Find(QWidget* target)
{
  xcptref<Finder> const settings = memberFindSettings();
  QString const texts = QString::fromUtf8(settings->getText().getConst());
  QString const first = texts.section(QString::fromLatin1(kSearchTextSeparator), 0, 0);
  Find(target, first, settings->shouldSearchForward(), settings->shouldSearchCase());
}

void FindDlg::Find(QWidget* target, bool forward)
{
  modify(memberFindSettings())->setForwardSearch(forward);
  Find(target);
}

void FindDlg::Find(QWidget* target, QString text, bool forward, bool matchCase)
{
  if (!target)
    return;
  if (auto* const list = dynamic_cast<SmartListView*>(target)) {
    QByteArray const wanted = text.toUtf8();
    // What was found already is no failure: there is no further match in that direction.
    if (!list->find(wanted.constData(), forward, matchCase))
      Tell(list, list->holds(wanted.constData(), matchCase)
                   ? QStringLiteral("No further match for \"%1\" before the %2 of the list.")
                       .arg(text, forward ? QStringLiteral("end") : QStringLiteral("beginning"))
                   : QStringLiteral("Cannot find \"%1\".").arg(text));
  } else if (auto* const edit = qobject_cast<QTextEdit*>(target)) {
    FindOnTextEdit(edit, text, forward, matchCase);
  }
}

void FindDlg::Tell(QWidget* searched, QString const& message)
{
  ModalQuestion question;
  question.icon = QMessageBox::Warning;
  question.text = message;
  question.buttons = QMessageBox::Ok;
  question.defaultButton = QMessageBox::Ok;
  question.parent = searched;
  ModalQuestion::Ask(question);
}

void FindDlg::FindOnTextEdit(QTextEdit* edit, QString text, bool forward, bool matchCase)
{
  QTextDocument::FindFlags flags;
  if (matchCase)
    flags |= QTextDocument::FindCaseSensitively;
  if (!forward)
    flags |= QTextDocument::FindBackward;
  if (edit->find(text, flags))
    return;
  QString message = QStringLiteral("Passed the %1 of the document.").arg(forward ? "end" : "beginning");
  QTextCursor const before = edit->textCursor();
  QTextCursor from(edit->document());
  from.movePosition(forward ? QTextCursor::Start : QTextCursor::End);
  edit->setTextCursor(from);
  if (!edit->find(text, flags)) {
    edit->setTextCursor(before);
    message = QStringLiteral("Cannot find \"%1\".").arg(text);
  }
  Tell(edit, message);
}

void FindDlg::keyPressEvent(QKeyEvent* e)
{
  if (e->key() == Qt::Key_Return && e->modifiers() == Qt::ShiftModifier) {
    back();
    return;
  }
  FindDlgBase::keyPressEvent(e);
}
