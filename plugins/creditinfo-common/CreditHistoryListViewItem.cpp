#include "plugins/creditinfo-common/CreditHistoryListViewItem.h"

#include "controls/QtDateEdit.h"
#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartListView.h"
#include "plugins/creditinfo-common/CreditFormParts.h"
#include "plugins/creditinfo-common/CreditHistoryRow.h"
#include "plugins/creditinfo-common/CreditRecordValues.h"
#include "plugins/creditinfo-common/PixelWidthLineEdit.h"
#include "utility/PTime.h"

#include <QComboBox>
#include <QIcon>
#include <QLineEdit>

namespace
{
constexpr char const* kCheckMarkPicture = "ok14x11.png";

void fillChoices(QComboBox* box, char const* const* choices)
{
  for (char const* const* choice = choices; choice && *choice; ++choice)
    box->addItem(QString::fromLatin1(*choice));
}

} // namespace

CreditHistoryListViewItem::CreditHistoryListViewItem(SmartListView* listView,
                                                     std::span<CreditHistoryColumn const> columns)
  : SmartListViewItem(listView), mListView(listView), mColumns(columns), mDateKeys(columns.size())
{
}

CreditHistoryListViewItem::~CreditHistoryListViewItem() = default;

void CreditHistoryListViewItem::copyFrom(xcptref<SmartObject> entry)
{
  setObjectRef(entry);
  for (int index = 0; index < columnCount(); ++index)
  {
    if (column(index).editor == CreditHistoryColumn::kDate)
      noteDateKey(index);
    if (column(index).editor == CreditHistoryColumn::kCheckMark)
      showCheckMark(index, CreditRecordValues::Boolean(entry, column(index).key));
    else
      setText(index, cellText(index, entry));
    setRenameEnabled(index, true);
  }
}

QString CreditHistoryListViewItem::cellText(int index, xcptref<SmartObject> const& entry) const
{
  char const* const key = column(index).key;
  if (column(index).editor == CreditHistoryColumn::kDate)
    return QString::fromLatin1(CreditHistoryRow::DateText(entry, key).getConst());
  return QString::fromLatin1(CreditRecordValues::Text(entry, key).getConst());
}

void CreditHistoryListViewItem::startRename(int index)
{
  SmartListViewItem::startRename(index);
  mCellBeingRenamed = index;
}

QWidget* CreditHistoryListViewItem::createRenamer(int index, QWidget* parent, char const* name)
{
  CreditHistoryColumn const& shown = column(index);
  xcptref<SmartObject> const entry = getObjectRef();
  QWidget* editor = nullptr;
  switch (shown.editor)
  {
  case CreditHistoryColumn::kDate:
  {
    auto* dates = new QtDateEdit(parent, name, QtDateEdit::GetFromYMD(PTime().getDate()));
    // No date shows the entry's empty-date placeholder.
    dates->setDate(QtDateEdit::GetFromYMD(CreditRecordValues::Date(entry, shown.key)));
    dates->selectDateSection();
    editor = dates;
    break;
  }
  case CreditHistoryColumn::kCheckMark:
  {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItem(QString());
    box->addItem(QIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(kCheckMarkPicture))), QString());
    box->setCurrentIndex(CreditRecordValues::Boolean(entry, shown.key) ? 1 : 0);
    showCheckMark(index, false);
    editor = box;
    break;
  }
  case CreditHistoryColumn::kFixedChoice:
  case CreditHistoryColumn::kEditableChoice:
  {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    if (shown.editor == CreditHistoryColumn::kEditableChoice)
    {
      box->setEditable(true);
      box->setInsertPolicy(QComboBox::NoInsert);
      box->setLineEdit(createPWLineEdit(box, name, shown.limit));
      if (!shown.autoComplete)
        box->setCompleter(nullptr);
    }
    fillChoices(box, shown.choices);
    if (!text(index).isEmpty())
      CreditFormParts::setCurrentText(box, text(index));
    editor = box;
    break;
  }
  case CreditHistoryColumn::kWidthLimited:
  {
    QLineEdit* const field = createPWLineEdit(parent, name, shown.limit);
    field->setText(text(index));
    field->selectAll();
    editor = field;
    break;
  }
  case CreditHistoryColumn::kText:
  {
    editor = SmartListViewItem::createRenamer(index, parent, name);
    if (shown.limit > 0)
      if (auto* field = qobject_cast<QLineEdit*>(editor))
        field->setMaxLength(shown.limit);
    break;
  }
  }
  editor->installEventFilter(mListView);
  return editor;
}

QLineEdit* CreditHistoryListViewItem::createPWLineEdit(QWidget* parent, char const* name, int maxPixelWidth)
{
  auto* field = new PixelWidthLineEdit(parent, name);
  field->setMaxPixelWidth(maxPixelWidth);
  field->setMeasuringFont(kMeasuringFontFamily, kMeasuringFontPoints);
  field->setWarnOnly(true);
  return field;
}

QString CreditHistoryListViewItem::editorResult(int index) const
{
  QWidget* const box = renameBox();
  if (auto* dates = qobject_cast<QtDateEdit*>(box))
  {
    QDate const date = dates->date();
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString::fromLatin1(kInvalidDateDisplay);
  }
  if (auto* choices = qobject_cast<QComboBox*>(box))
    return choices->currentText();
  return text(index);
}

void CreditHistoryListViewItem::okRename(int index)
{
  mCellBeingRenamed = -1;
  QWidget* const box = renameBox();
  CreditHistoryColumn::Editor const kind = column(index).editor;
  if (qobject_cast<QLineEdit*>(box) || (!box && (kind == CreditHistoryColumn::kText ||
                                                 kind == CreditHistoryColumn::kWidthLimited)))
  {
    // The view commits a field itself and announces it; the panel stores it.
    SmartListViewItem::okRename(index);
  }
  else if (box && kind == CreditHistoryColumn::kCheckMark)
  {
    bool const checked = static_cast<QComboBox*>(box)->currentIndex() == 1;
    modify(getObjectRef())->setValue(column(index).key, checked);
    showCheckMark(index, checked);
    removeRenameBox();
    SmartListViewItem::okRename(index);
    mListView->sort();
  }
  else if (box)
  {
    QString const result = editorResult(index);
    removeRenameBox();
    SmartListViewItem::okRename(index);
    renameCell(index, result);
    mListView->sort();
  }
  if (mFocusToNext >= 0 && mFocusToNext < columnCount())
    startRename(mFocusToNext);
  mFocusToNext = -1;
}

void CreditHistoryListViewItem::cancelRename(int index)
{
  // A cancellation that arrives after another cell was opened leaves that one's mark.
  if (mCellBeingRenamed == index)
    mCellBeingRenamed = -1;
  SmartListViewItem::cancelRename(index);
  if (column(index).editor == CreditHistoryColumn::kCheckMark)
    showCheckMark(index, CreditRecordValues::Boolean(getObjectRef(), column(index).key));
}

void CreditHistoryListViewItem::renameCell(int index, QString const& text)
{
  setText(index, text);
  QByteArray const latin = text.toLatin1();
  switch (column(index).editor)
  {
  case CreditHistoryColumn::kDate:
    setDate(column(index).key, latin.constData());
    break;
  case CreditHistoryColumn::kCheckMark:
    break;
  default:
    storeText(index, XString(latin.constData()));
    break;
  }
}

void CreditHistoryListViewItem::storeText(int index, XString const& text)
{
  setEntryValue(column(index).key, text.getConst());
}

void CreditHistoryListViewItem::setEntryValue(char const* key, char const* text)
{
  modify(getObjectRef())->setValue(key, text);
}

void CreditHistoryListViewItem::setDate(char const* key, char const* text)
{
  bool const noDate = !text || !*text || qstrcmp(text, kInvalidDateDisplay) == 0;
  modify(getObjectRef())->setValue(key, noDate ? uint32_t(0) : CreditHistoryRow::DateOf(text));
  for (int index = 0; index < columnCount(); ++index)
    if (column(index).editor == CreditHistoryColumn::kDate && qstrcmp(column(index).key, key) == 0)
      noteDateKey(index);
}

void CreditHistoryListViewItem::noteDateKey(int index)
{
  xcptref<SmartObject> const entry = getObjectRef();
  mDateKeys[size_t(index)] =
      entry.isNull() ? QString() : QString::number(CreditRecordValues::Date(entry, column(index).key));
}

QString CreditHistoryListViewItem::key(int index, bool ascending) const
{
  if (index >= 0 && index < columnCount() && column(index).editor == CreditHistoryColumn::kDate)
    return mDateKeys[size_t(index)];
  return SmartListViewItem::key(index, ascending);
}

void CreditHistoryListViewItem::setup()
{
  SmartListViewItem::setup();
  // Room for the cell editors.
  setHeight(height() + 4);
}

bool CreditHistoryListViewItem::showsCheckMark(int index) const
{
  QPixmap const* const shown = pixmap(index);
  return shown && !shown->isNull();
}

void CreditHistoryListViewItem::showCheckMark(int index, bool shown)
{
  setPixmap(index, shown ? QtMIMEfactory::GetPixmap(QString::fromLatin1(kCheckMarkPicture)) : QPixmap());
}
