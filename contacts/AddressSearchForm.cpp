/*
 * Builds and serves the parts that the two search dialogs have in common. buildForm creates the
 * widgets and stores their pointers in the members; setFormTexts and fillSearchTypes write through
 * those pointers, so they must come after it. The static helpers keep no state and deal with an
 * answer once it has arrived: CheckRecords refuses one that holds a foreign record, ChosenObject
 * finds the record behind the row to take, and DropAnswer releases the answer.
 */
#include "contacts/AddressSearchForm.h"

#include "contacts/AddressListView.h"
#include "documents/contactdialogs/RuzizorEdezivuHelp.h"
#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartListViewItem.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/SkillSet.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QHBoxLayout* searchFormRow(char const* name)
{
  // Made without a parent; the addLayout call in buildForm hands the row to the form's layout,
  // which then owns it.
  auto* const row = new QHBoxLayout;
  row->setObjectName(QString::fromLatin1(name));
  row->setSpacing(6);
  return row;
}

template <typename Widget>
Widget* searchFormNamed(Widget* widget, char const* name)
{
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QPushButton* searchFormButton(QDialog* dialog, char const* name, char const* picture)
{
  auto* const made = searchFormNamed(new QPushButton(dialog), name);
  made->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
  made->setMaximumSize(70, 25);
  return made;
}

} // namespace

void AddressSearchForm::buildForm(QDialog* dialog, char const* name, AddressListView* list, Names const& names)
{
  dialog->setObjectName(QString::fromUtf8(name && *name ? name : names.form));
  dialog->setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));
  auto* const layout = new QVBoxLayout(dialog);
  layout->setObjectName(QString::fromLatin1(names.layout));
  layout->setContentsMargins(11, 11, 11, 11);
  layout->setSpacing(6);

  QHBoxLayout* const searchRow = searchFormRow(names.searchRow);
  mSearchTypeTextLabel = searchFormNamed(new QLabel(dialog), "mSearchTypeTextLabel");
  mSearchTypeComboBox = searchFormNamed(new QComboBox(dialog), "mSearchTypeComboBox");
  mSearchTypeComboBox->setEditable(false);
  mSearchForTextLabel = searchFormNamed(new QLabel(dialog), "mSearchForTextLabel");
  mSearchForLineEdit = searchFormNamed(new QLineEdit(dialog), "mSearchForLineEdit");
  mSearchForLineEdit->setMaxLength(100);
  mSearchPushButton = searchFormButton(dialog, "mSearchPushButton", "search.png");
  // As the dialog's default button, Search is what Enter in the search text triggers.
  mSearchPushButton->setDefault(true);
  // The casts give the braced list one element type; without them the mixed widget pointers would
  // not form a list to loop over.
  for (QWidget* widget :
       {static_cast<QWidget*>(mSearchTypeTextLabel), static_cast<QWidget*>(mSearchTypeComboBox),
        static_cast<QWidget*>(mSearchForTextLabel), static_cast<QWidget*>(mSearchForLineEdit),
        static_cast<QWidget*>(mSearchPushButton)})
    searchRow->addWidget(widget);
  layout->addLayout(searchRow);

  list->setAllColumnsShowFocus(true);
  layout->addWidget(list);

  QHBoxLayout* const buttonRow = searchFormRow(names.buttonRow);
  // The stretch goes in before the buttons and takes the spare width, which keeps them together at
  // the far end of the row.
  buttonRow->addStretch();
  mOKPushButton = searchFormButton(dialog, "mOKPushButton", "ok.png");
  // Push buttons in a dialog are auto-default and take Enter while they have the focus. With this
  // off, Enter on OK still goes to Search.
  mOKPushButton->setAutoDefault(false);
  mCancelPushButton = searchFormButton(dialog, "mCancelPushButton", "cancel.png");
  mHelpPushButton = searchFormButton(dialog, "mHelpPushButton", "help.png");
  for (QPushButton* pushButton : {mOKPushButton, mCancelPushButton, mHelpPushButton}) {
    if (names.preferredButtons)
      pushButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    buttonRow->addWidget(pushButton);
  }
  layout->addLayout(buttonRow);

  // Each call puts its second widget right after its first, so the calls must run as one chain,
  // from the search type down to Help.
  QWidget::setTabOrder(mSearchTypeComboBox, mSearchForLineEdit);
  QWidget::setTabOrder(mSearchForLineEdit, mSearchPushButton);
  QWidget::setTabOrder(mSearchPushButton, list);
  QWidget::setTabOrder(list, mOKPushButton);
  QWidget::setTabOrder(mOKPushButton, mCancelPushButton);
  QWidget::setTabOrder(mCancelPushButton, mHelpPushButton);
}

// May be called again to change the texts, but each call also drops the results that the list
// shows.
void AddressSearchForm::setFormTexts(QDialog* dialog, AddressListView* list, char const* context,
                                     char const* caption, char const* searchForHelp,
                                     std::initializer_list<char const*> columns)
{
  auto const tr = [context](char const* text) { return QCoreApplication::translate(context, text); };
  dialog->setWindowTitle(tr(caption));
  mSearchTypeTextLabel->setText(tr("SearchType:"));
  mSearchTypeComboBox->setWhatsThis(tr("From the drop down box, select the type of search you wish to conduct."));
  mSearchForTextLabel->setText(tr("Search For:"));
  mSearchForLineEdit->setWhatsThis(tr(searchForHelp));
  mSearchPushButton->setText(tr("&Search"));
  mSearchPushButton->setWhatsThis(tr("Click to initiate search."));
  int column = 0;
  // An existing column is renamed, a missing one added. With an empty header and three titles,
  // column equals columns() at 0, 1 and 2, so each title is added; on a second call all three are
  // below 3 and only the titles change.
  for (char const* title : columns) {
    if (column < list->columns())
      list->setColumnText(column, tr(title));
    else
      list->addColumn(tr(title));
    ++column;
  }
  list->clear();
  list->addFirst();
  list->setWhatsThis(tr("This box lists the results of the search, which was conducted above."));
  mOKPushButton->setText(tr("&OK"));
  mOKPushButton->setWhatsThis(
    tr("Click here to populate the contact's address fields with the selected address."));
  mCancelPushButton->setText(tr("&Cancel"));
  mHelpPushButton->setText(tr("&Help"));
  mHelpPushButton->setWhatsThis(tr("Click here to view on-line help for this screen."));
}

void AddressSearchForm::fillSearchTypes(QDialog* dialog, std::function<xcptref<SmartObject>()> const& fetch)
{
  // Names are gathered here first, so a failure after, say, two of five names adds none of them to
  // the box.
  QStringList names;
  try {
    xcptref<SmartObject> const queries = fetch();
    XStringList children;
    queries->getChildNames(children);
    for (uint32_t index = 0; index < children.getLength(); ++index)
      names << QString::fromUtf8(children.getAtIndex(index));
    // The names are already copied into QStrings, so the query object can be broken up before the
    // box is filled.
    modify(queries)->shatter();
  } catch (XException const& error) {
    ModalQuestion::Box(QMessageBox::Critical, dialog, QCoreApplication::translate("AddressSearchForm", "Error"),
                       QString::fromUtf8(error.what()));
    return;
  }
  mSearchTypeComboBox->addItems(names);
}

// One foreign record is enough to refuse everything: with two good records and a third of another
// class, the loop stops at the third and the whole answer is shattered. An answer without children
// passes.
void AddressSearchForm::CheckRecords(xcptref<SmartObject> const& answer, char const* type, char const* what)
{
  SmartIterator children = answer->getIterToFirstAbstractChild();
  for (xcptref<SmartObject> child = children.next(nullptr); !child.isNull(); child = children.next(nullptr)) {
    if (child->isDerivedFrom(type))
      continue;
    // The type name is taken while the child is still whole, since the next line shatters the
    // answer it belongs to.
    XString const found(child->getType());
    modify(answer)->shatter();
    throw XException("The contact centre answered a ") << found.getConst() << " where " << what << " was due.";
  }
}

xcptref<SmartObject> AddressSearchForm::ChosenObject(AddressListView const* list)
{
  LegacyListViewItem* row = list->selectedItem();
  // Without a selection a single row counts as chosen, while two or more rows leave row null. The
  // lone empty row that setFormTexts leaves also gets here, but it is bound to no record and so
  // yields null.
  if (!row && list->childCount() == 1)
    row = list->firstChild();
  return SmartListView::ObjectOf(row);
}

void AddressSearchForm::ShowHelp()
{
  SkillSet::DisplayHelpTopic(RuzizorEdezivuHelp::kSkillSetVendor, RuzizorEdezivuHelp::kSkillSetName,
                             "addingANewContact.html");
}

void AddressSearchForm::DropAnswer(xcptref<SmartObject>& answer)
{
  if (answer.isNull())
    return;
  // The order matters: the records must be detached before the shatter, or they would no longer be
  // whole for the rows. Nulling the caller's own reference makes a second call return at once.
  modify(answer)->deleteChildren();
  modify(answer)->shatter();
  answer = nullptr;
}
