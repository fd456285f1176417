#include "skillsdk/AutoCorrectDlg.h"

#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSetManager.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtListView.h"
#include "controls/QtTextEditControl.h"
#include "objects/model/SmartData.h"
#include "session/MemberProfile.h"

#include <QCheckBox>
#include <QStringDecoder>

char const* const AutoCorrectDlg::kVesk = "Vesk";
char const* const AutoCorrectDlg::kAutoCorrectEnabled = "AutoCorrectEnabled";
char const* const AutoCorrectDlg::kAutoCorrectList = "AutoCorrectList";
char const* const AutoCorrectDlg::kNewItemText = "...new";

namespace
{
// Lists stored before words were kept as UTF-8 hold 8-bit text; they are read as Latin-1.
QString storedAutoCorrectText(char const* bytes)
{
  QByteArray const raw(bytes);
  QStringDecoder decoder(QStringDecoder::Utf8);
  QString text = decoder.decode(raw);
  if (decoder.hasError())
    return QString::fromLatin1(raw);
  return text;
}
} // namespace

bool AutoCorrectDlg::IsEnabled()
{
  SmartManager& db = SkillSetManager::GetDB();
  SmartData const off(false);
  return MemberProfile::GetOption(db, MemberProfile::GetMemberName(db, true), kVesk, kAutoCorrectEnabled, &off)
    .getBoolean();
}

void AutoCorrectDlg::LoadInto(QMap<QString, QString>& table)
{
  SmartManager& db = SkillSetManager::GetDB();
  SmartData const stored =
    MemberProfile::GetOption(db, MemberProfile::GetMemberName(db, true), kVesk, kAutoCorrectList, nullptr);
  if (!stored.isString()) {
    table[QStringLiteral("bnut")] = QStringLiteral("but");
    table[QStringLiteral("mroe")] = QStringLiteral("more");
    table[QStringLiteral("taht")] = QStringLiteral("that");
    return;
  }
  QString const text = storedAutoCorrectText(stored.getString());
  for (QString const& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    qsizetype const split = line.indexOf(QChar(1));
    if (split < 0)
      table[line] = QString();
    else
      table[line.left(split)] = line.mid(split + 1);
  }
}

void AutoCorrectDlg::Save(QMap<QString, QString> const& table, bool enabled)
{
  QString text;
  for (auto pair = table.cbegin(); pair != table.cend(); ++pair)
    text += pair.key() + QChar(1) + pair.value() + QLatin1Char('\n');
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  MemberProfile::SetOption(db, member, kVesk, kAutoCorrectList, SmartData(text.toUtf8().constData()));
  MemberProfile::SetOption(db, member, kVesk, kAutoCorrectEnabled, SmartData(enabled));
}

AutoCorrectDlg::AutoCorrectDlg(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f)
  : AutoCorrectDlgBase(parent, name, modal, f)
{
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("AutoCorrectDlg"));
  Positioner::Restore(this);
  QMap<QString, QString> table;
  LoadInto(table);
  copyFrom(table);
  connect(mList, qOverload<LegacyListViewItem*, int, QString const&>(&LegacyListView::itemRenamed), this,
          &AutoCorrectDlg::addItem);
}

AutoCorrectDlg::~AutoCorrectDlg()
{
  Positioner::Save(this);
}

void AutoCorrectDlg::copyFrom(QMap<QString, QString> const& table)
{
  mNewItem = new LegacyListViewItem(mList, nullptr);
  mNewItem->setText(0, QString::fromLatin1(kNewItemText));
  mNewItem->setRenameEnabled(0, true);
  LegacyListViewItem* last = mNewItem;
  for (auto pair = table.cbegin(); pair != table.cend(); ++pair) {
    last = new LegacyListViewItem(mList, last);
    last->setText(0, pair.key());
    last->setText(1, pair.value());
    last->setRenameEnabled(0, true);
    last->setRenameEnabled(1, true);
  }
  if (IsEnabled())
    mEnableCheckBox->setChecked(true);
}

void AutoCorrectDlg::copyTo(QMap<QString, QString>& table) const
{
  table.clear();
  for (LegacyListViewItem* row = mList->firstChild(); row; row = row->nextSibling())
    if (!row->text(1).isEmpty())
      table[row->text(0)] = row->text(1);
}

void AutoCorrectDlg::addItem(LegacyListViewItem* item, int, QString const& text)
{
  if (item != mNewItem)
    return;
  auto* const added = new LegacyListViewItem(mList, mNewItem);
  added->setText(0, text);
  added->setRenameEnabled(0, true);
  added->setRenameEnabled(1, true);
  mNewItem->setText(0, QString::fromLatin1(kNewItemText));
  added->startRename(1);
}

void AutoCorrectDlg::accept()
{
  QMap<QString, QString> table;
  copyTo(table);
  bool const enabled = mEnableCheckBox->isChecked();
  Save(table, enabled);
  if (enabled)
    copyTo(QtTextEditControl::MautoCorrectMap);
  else
    QtTextEditControl::MautoCorrectMap.clear();
  AutoCorrectDlgBase::accept();
}
