/*
 * Builds the binder's form: a splitter with the settings in its first pane, as four stacked groups
 * for folders, options, statistics and log, and a preview group in its second. The constructor
 * creates the widgets, has languageChange write the texts, sizes the form and then connects the
 * signals to slots that do nothing here. The seconds field is the exception among the inputs:
 * eventFilter watches it and calls its slot when it loses the focus.
 */
#include "binder/window/VAZerazavDlgBase.h"

#include "controls/ProgramResourceDocument.h"
#include "controls/QtListView.h"
#include "binder/window/FormRow.h"
#include "controls/QtMIMEfactory.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

QGroupBox* makeGroupBox(QWidget* parent, char const* name)
{
  auto* box = new QGroupBox(parent);
  box->setObjectName(QString::fromUtf8(name));
  return box;
}

// A group box's column (margin 11) and, inside it, the top-aligned layout that holds its children.
QVBoxLayout* makeInnerLayout(QGroupBox* box, int spacing)
{
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(11, 11, 11, 11);
  column->setSpacing(spacing);
  // The box already has the column as its own layout, so this one is created without a parent and
  // passed on by addLayout.
  auto* inner = new QVBoxLayout();
  // The box groupBox5, for example, gets an inner layout named groupBox5Layout.
  inner->setObjectName(box->objectName() + QStringLiteral("Layout"));
  inner->setAlignment(Qt::AlignTop);
  column->addLayout(inner);
  return inner;
}

QSpacerItem* makeSpacer()
{
  // Takes the spare width at the end of a row, which keeps the widgets before it at the left. The
  // layout it is added to owns it.
  return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QPushButton* makeConfigurationButton(QWidget* parent, char const* name, char const* image)
{
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromUtf8(name));
  button->setEnabled(true);
  button->setMaximumWidth(80);
  button->setIcon(QIcon(QtMIMEfactory::GetPixmap(QString::fromUtf8(image))));
  return button;
}

QCheckBox* makeCheckBox(QWidget* parent, char const* name)
{
  auto* box = new QCheckBox(parent);
  box->setObjectName(QString::fromUtf8(name));
  return box;
}

QTextBrowser* makeBrowser(QWidget* parent, char const* name)
{
  auto* browser = new QTextBrowser(parent);
  browser->setObjectName(QString::fromUtf8(name));
  // The statistics are the service's text.
  ProgramResourceDocument::InstallIn(browser);
  return browser;
}

}  // namespace

VAZerazavDlgBase::VAZerazavDlgBase(QWidget* parent, char const* name, Qt::WindowFlags flags) : QWidget(parent, flags)
{
  setObjectName(QString::fromUtf8(name ? name : "VAZerazavDlgBase"));
  VAZerazavDlgBaseLayout = new QVBoxLayout(this);
  VAZerazavDlgBaseLayout->setObjectName(QStringLiteral("VAZerazavDlgBaseLayout"));
  VAZerazavDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  VAZerazavDlgBaseLayout->setSpacing(6);

  splitter3 = new QSplitter(Qt::Horizontal, this);
  splitter3->setObjectName(QStringLiteral("splitter3"));

  // A widget created with the splitter as its parent becomes a pane without any further call, in
  // the order of creation: this box first, mPreviewGroup second.
  groupBox1 = makeGroupBox(splitter3, "groupBox1");
  groupBox1Layout = makeInnerLayout(groupBox1, 6);

  groupBox5 = makeGroupBox(groupBox1, "groupBox5");
  groupBox5Layout = makeInnerLayout(groupBox5, 6);
  layout17 = MakeFormRow("layout17");
  mNewConfiguration = makeConfigurationButton(groupBox5, "mNewConfiguration", "newFolder.png");
  layout17->addWidget(mNewConfiguration);
  mEditConfiguration = makeConfigurationButton(groupBox5, "mEditConfiguration", "folder.png");
  layout17->addWidget(mEditConfiguration);
  mDeleteConfiguration = makeConfigurationButton(groupBox5, "mDeleteConfiguration", "delete.png");
  layout17->addWidget(mDeleteConfiguration);
  spacer5 = makeSpacer();
  layout17->addItem(spacer5);
  groupBox5Layout->addLayout(layout17);
  mOrganizersList = new QtListView(groupBox5, "mOrganizersList");
  // languageChange addresses the columns by number, 0 to 2, so they have to exist before it runs
  // and keep this order.
  mOrganizersList->addColumn(tr("Organizers"));
  mOrganizersList->addColumn(tr("\"In\" Folder"));
  mOrganizersList->addColumn(tr("\"Out\" Folder"));
  mOrganizersList->setAllColumnsShowFocus(true);
  groupBox5Layout->addWidget(mOrganizersList);

  groupBox6 = makeGroupBox(groupBox1, "groupBox6");
  // The boxes stand in the order in which they join this layout (folders, options, statistics,
  // log), not in that of their creation.
  groupBox1Layout->addWidget(groupBox5);
  groupBox6Layout = makeInnerLayout(groupBox6, 6);
  layout10 = MakeFormRow("layout10");
  textLabel1_3 = new QLabel(groupBox6);
  textLabel1_3->setObjectName(QStringLiteral("textLabel1_3"));
  layout10->addWidget(textLabel1_3);
  mSecondsIncrement = new QLineEdit(groupBox6);
  mSecondsIncrement->setObjectName(QStringLiteral("mSecondsIncrement"));
  // Equal widths in both limits hold the field at 50 pixels, while its height stays free.
  mSecondsIncrement->setMinimumSize(QSize(50, 0));
  mSecondsIncrement->setMaximumSize(QSize(50, 32767));
  layout10->addWidget(mSecondsIncrement);
  textLabel2 = new QLabel(groupBox6);
  textLabel2->setObjectName(QStringLiteral("textLabel2"));
  layout10->addWidget(textLabel2);
  spacer6 = makeSpacer();
  layout10->addItem(spacer6);
  groupBox6Layout->addLayout(layout10);
  mScanFromThisWorkstation = makeCheckBox(groupBox6, "mScanFromThisWorkstation");
  groupBox6Layout->addWidget(mScanFromThisWorkstation);
  mFilterBlankPages = makeCheckBox(groupBox6, "mFilterBlankPages");
  groupBox6Layout->addWidget(mFilterBlankPages);
  mAutoRotatePages = makeCheckBox(groupBox6, "mAutoRotatePages");
  groupBox6Layout->addWidget(mAutoRotatePages);

  groupBox3 = makeGroupBox(groupBox1, "groupBox3");
  groupBox1Layout->addWidget(groupBox6);
  groupBox3Layout = makeInnerLayout(groupBox3, 6);
  mStats = makeBrowser(groupBox3, "mStats");
  groupBox3Layout->addWidget(mStats);

  groupBox4 = makeGroupBox(groupBox1, "groupBox4");
  groupBox1Layout->addWidget(groupBox3);
  groupBox4Layout = makeInnerLayout(groupBox4, 8);
  mLog = makeBrowser(groupBox4, "mLog");
  // Keeps no undo steps for text written to the log, which would otherwise take more memory with
  // each addition.
  mLog->setUndoRedoEnabled(false);
  groupBox4Layout->addWidget(mLog);

  mPreviewGroup = makeGroupBox(splitter3, "mPreviewGroup");
  groupBox1Layout->addWidget(groupBox4);
  // Nothing is added to this layout here, so the preview group is an empty titled box until
  // something is put into it.
  mPreviewGroupLayout = makeInnerLayout(mPreviewGroup, 6);
  VAZerazavDlgBaseLayout->addWidget(splitter3);

  // Runs once the widgets exist, since it writes to them, and before the signals are connected, so
  // the texts set here reach no slot. The resize follows because the texts count in the minimum
  // size.
  languageChange();
  // Starts at 713 by 496, or larger on a side where the contents need more: a hint of 800 by 400
  // gives 800 by 496.
  resize(QSize(713, 496).expandedTo(minimumSizeHint()));

  connect(mNewConfiguration, &QPushButton::clicked, this, &VAZerazavDlgBase::newConfigurationClicked);
  connect(mEditConfiguration, &QPushButton::clicked, this, &VAZerazavDlgBase::editConfigurationClicked);
  connect(mDeleteConfiguration, &QPushButton::clicked, this, &VAZerazavDlgBase::deleteConfigurationClicked);
  // The signal is overloaded; this picks the form without an argument, so the slot has to ask the
  // list what is selected.
  connect(mOrganizersList, qOverload<>(&LegacyListView::selectionChanged), this,
          &VAZerazavDlgBase::organizersListSelectionChanged);
  connect(mOrganizersList, qOverload<LegacyListViewItem*>(&LegacyListView::doubleClicked), this,
          &VAZerazavDlgBase::organizersListDoubleClicked);
  // The line edit has no focus-lost signal of its own.
  mSecondsIncrement->installEventFilter(this);
  // Qt emits clicked for a user's action but not for setChecked, so code can put stored settings
  // into the boxes without triggering these slots.
  connect(mScanFromThisWorkstation, &QCheckBox::clicked, this, &VAZerazavDlgBase::scanFromThisWorkstationClicked);
  connect(mFilterBlankPages, &QCheckBox::clicked, this, &VAZerazavDlgBase::filterBlankPagesClicked);
  connect(mAutoRotatePages, &QCheckBox::clicked, this, &VAZerazavDlgBase::autoRotatePagesClicked);
}

VAZerazavDlgBase::~VAZerazavDlgBase() = default;

// The slot runs before the field itself sees the event, and the base class's answer then lets the
// event go on to the field, which needs it to end its editing state. Qt also sends FocusOut when
// the window is deactivated or a popup opens, so the slot may run with the value unchanged.
bool VAZerazavDlgBase::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == mSecondsIncrement && event->type() == QEvent::FocusOut)
    secondsIncrementLostFocus();
  return QWidget::eventFilter(watched, event);
}

void VAZerazavDlgBase::languageChange()
{
  setWindowTitle(tr("PDF Binder"));
  groupBox1->setTitle(tr("Settings"));
  groupBox5->setTitle(tr("Folder Configuration"));
  mNewConfiguration->setText(tr("New "));
  // An empty sequence means no shortcut. It follows setText, which sets the shortcut anew from the
  // text.
  mNewConfiguration->setShortcut(QKeySequence());
  mNewConfiguration->setToolTip(tr("New Task"));
  mNewConfiguration->setWhatsThis(tr("Click here to add a <b>New Task</b> to this project or project template. The "
                                     "new task will be included on the list below."));
  QString const detailsHelp = tr("Click here to <b>view the details</b> of the selected  individual task that is "
                                 "associated with the current project or project template.");
  mEditConfiguration->setText(tr("Edit"));
  mEditConfiguration->setShortcut(QKeySequence());
  mEditConfiguration->setToolTip(tr("Details"));
  mEditConfiguration->setWhatsThis(detailsHelp);
  mDeleteConfiguration->setText(tr("Delete"));
  mDeleteConfiguration->setShortcut(QKeySequence());
  mDeleteConfiguration->setToolTip(tr("Details"));
  mDeleteConfiguration->setWhatsThis(detailsHelp);
  mOrganizersList->setColumnText(0, tr("Organizers"));
  mOrganizersList->setColumnText(1, tr("\"In\" Folder"));
  mOrganizersList->setColumnText(2, tr("\"Out\" Folder"));
  groupBox6->setTitle(tr("Options"));
  textLabel1_3->setText(tr("Check \"in\" folder every"));
  // A call puts the field back to 5, so a value entered or loaded earlier has to be written again
  // afterwards.
  mSecondsIncrement->setText(tr("5"));
  textLabel2->setText(tr("seconds."));
  mScanFromThisWorkstation->setText(tr("Do you plan to scan from this workstation?"));
  mFilterBlankPages->setText(tr("Filter blank pages"));
  mAutoRotatePages->setText(tr("Auto-rotate pages"));
  groupBox3->setTitle(tr("Stats"));
  groupBox4->setTitle(tr("Log"));
  mPreviewGroup->setTitle(tr("Preview"));
}

// With these empty bodies a click, a selection or a lost focus changes no setting by itself.
void VAZerazavDlgBase::newConfigurationClicked() {}
void VAZerazavDlgBase::editConfigurationClicked() {}
void VAZerazavDlgBase::deleteConfigurationClicked() {}
void VAZerazavDlgBase::organizersListSelectionChanged() {}
void VAZerazavDlgBase::organizersListDoubleClicked(LegacyListViewItem*) {}
void VAZerazavDlgBase::secondsIncrementLostFocus() {}
void VAZerazavDlgBase::scanFromThisWorkstationClicked() {}
void VAZerazavDlgBase::filterBlankPagesClicked() {}
void VAZerazavDlgBase::autoRotatePagesClicked() {}
