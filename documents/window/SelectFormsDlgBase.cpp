/*
 * Builds a one-column tree above a row of three buttons, sets their texts and size, and then
 * connects their signals to slots that are empty here. The slots are virtual, so the connections
 * made in this constructor reach the overrides of a derived class, which need not connect them
 * again. Child widgets and layouts belong to the dialog and go with it.
 */
#include "documents/window/SelectFormsDlgBase.h"

#include "controls/QtMIMEfactory.h"
#include "documents/window/FormButton.h"
#include "objectwidgets/SmartFolderListView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

SelectFormsDlgBase::SelectFormsDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(QString::fromUtf8(name ? name : "SelectFormsDlgBase"));
  setModal(modal);
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));

  SelectFormsDlgBaseLayout = new QVBoxLayout(this);
  SelectFormsDlgBaseLayout->setObjectName(QStringLiteral("SelectFormsDlgBaseLayout"));
  SelectFormsDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  SelectFormsDlgBaseLayout->setSpacing(6);

  mSelectFormsList = new SmartFolderListView(this, "mSelectFormsList");
  mSelectFormsList->addColumn(tr("Forms"));
  mSelectFormsList->setAllColumnsShowFocus(true);
  mSelectFormsList->setShowSortIndicator(true);
  mSelectFormsList->setRootIsDecorated(true);
  // The one column takes the list's whole width, so that nested forms show their names.
  mSelectFormsList->setResizeMode(LegacyListView::LastColumn);
  SelectFormsDlgBaseLayout->addWidget(mSelectFormsList);

  // Made without a parent, because the dialog already has its layout; addLayout below puts this
  // row into that layout, which then owns it.
  Layout6 = new QHBoxLayout();
  Layout6->setObjectName(QStringLiteral("Layout6"));
  Layout6->setContentsMargins(0, 0, 0, 0);
  Layout6->setSpacing(6);
  // The expanding spacer takes up the spare width, so the buttons added after it stay together at
  // the right edge when the dialog is widened.
  Layout6->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  mSelectFormsOK = addFormButton(this, Layout6, "mSelectFormsOK", "ok.png");
  mSelectFormsOK->setAutoDefault(true);
  // The default button answers the Enter key when no other auto-default button has the focus.
  mSelectFormsOK->setDefault(true);
  mSelectFormsCancel = addFormButton(this, Layout6, "mSelectFormsCancel", "cancel.png");
  mSelectFormsHelp = addFormButton(this, Layout6, "mSelectFormsHelp", "help.png");
  SelectFormsDlgBaseLayout->addLayout(Layout6);

  // The texts must be set before the size is worked out, because the minimum size depends on the
  // button labels. A hint of 480 by 300 would give a dialog of 480 by 325, the larger value in
  // each direction. Called from a constructor, languageChange runs as defined in this class, even
  // if a derived class overrides it.
  languageChange();
  resize(QSize(442, 325).expandedTo(minimumSizeHint()));

  // The signal is overloaded; qOverload picks the form that passes the row.
  connect(mSelectFormsList, qOverload<LegacyListViewItem*>(&LegacyListView::doubleClicked), this,
          &SelectFormsDlgBase::selectFormsListDoubleClicked);
  connect(mSelectFormsOK, &QPushButton::clicked, this, &SelectFormsDlgBase::onOKClicked);
  connect(mSelectFormsCancel, &QPushButton::clicked, this, &SelectFormsDlgBase::onCancelClicked);
  connect(mSelectFormsHelp, &QPushButton::clicked, this, &SelectFormsDlgBase::onHelpClicked);
  connect(mSelectFormsList, qOverload<LegacyListViewItem*>(&LegacyListView::selectionChanged), this,
          &SelectFormsDlgBase::selectFormsListSelectionChanged);
}

SelectFormsDlgBase::~SelectFormsDlgBase() = default;

// The slots are empty, not pure virtual, so this class can be made on its own; its buttons then do
// nothing, and Cancel does not even close the dialog.
void SelectFormsDlgBase::selectFormsListDoubleClicked(LegacyListViewItem*)
{
}

void SelectFormsDlgBase::onOKClicked()
{
}

void SelectFormsDlgBase::onCancelClicked()
{
}

void SelectFormsDlgBase::onHelpClicked()
{
}

void SelectFormsDlgBase::selectFormsListSelectionChanged(LegacyListViewItem*)
{
}

// Holds the texts that depend on the language, apart from the building of the widgets. tr looks a
// text up at the time of the call, so running this again after a change of translator renews them.
// The list and the buttons must exist by then.
void SelectFormsDlgBase::languageChange()
{
  setWindowTitle(tr("Select Form to Insert Into Digital File"));
  mSelectFormsList->setColumnText(0, tr("Forms"));
  mSelectFormsList->setWhatsThis(
      tr("This is a display of the \"Contacts\" folders from the Related Files Tab. The items in this display can "
         "be used as a contact person in the \"Delivery\" tab of the Action Scheduler screen.  A contact from this "
         "list can also be assigned a task.  \n\nTo select an item for use, either click to select the item then "
         "click on the OK button, or double click on the item.\n\nTo view the hierarchy and different sublevels, "
         "either click on the plus sign to the left of a folder or double click on the folder."));
  mSelectFormsOK->setText(tr("&OK"));
  mSelectFormsOK->setWhatsThis(tr("Click here to close this screen and apply any changes."));
  mSelectFormsCancel->setText(tr("&Cancel"));
  mSelectFormsCancel->setWhatsThis(tr("Click here to close this screen and discard any changes."));
  mSelectFormsHelp->setText(tr("&Help"));
  mSelectFormsHelp->setWhatsThis(tr("Click here to view on-line help for this screen."));
}
