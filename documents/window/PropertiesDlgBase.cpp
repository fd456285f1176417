/*
 * Lays out the form from top to bottom: image, status line and size; name, dates and people; four
 * annotation lines; the notes area; and the buttons. The constructor creates and places the
 * widgets, lets languageChange() fill in the texts, sizes the window and only then connects the
 * buttons and chains the tab order. The notes area is left as an empty box for the derived dialog
 * to fill. OK, Cancel and Abort call virtual slots, so an override takes effect without a new
 * connection.
 */
#include "documents/window/PropertiesDlgBase.h"

#include "controls/QtMIMEfactory.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Returns the widget or layout with its own type, so that creating, naming and storing it fit in
// one expression. Ownership is not touched.
template <typename Widget>
Widget* named(Widget* widget, char const* name)
{
  widget->setObjectName(QString::fromUtf8(name));
  return widget;
}

// A field that reads as a label: shown, never typed in.
QLineEdit* displayField(QWidget* parent, char const* name)
{
  auto* const field = named(new QLineEdit(parent), name);
  field->setReadOnly(true);
  // A read-only field would still accept the focus; this keeps both Tab and clicks away from it.
  field->setFocusPolicy(Qt::NoFocus);
  field->setFrame(false);
  return field;
}

// The width limit keeps the three buttons of the bottom row compact. Text and shortcut come later,
// from languageChange().
QPushButton* formButton(QWidget* parent, char const* name, char const* image)
{
  auto* const button = named(new QPushButton(parent), name);
  button->setIcon(QIcon(QtMIMEfactory::GetPixmap(QString::fromUtf8(image))));
  button->setMaximumSize(70, 25);
  return button;
}

// One wording serves all five annotations: "summary" gives "contains the digital item's summary".
// The tr() is named with its class because a free function has none of its own.
QString annotationHelp(QString const& what)
{
  return PropertiesDlgBase::tr("<p>This annotation field contains the digital item's %1.</p>\n"
                     "<p>Annotations are pieces of information that you attach to a digital item; they can be "
                     "anything you choose.  Later, you'll use the words you've entered to find the digital item "
                     "with Vesk's \"Indexed Find\" feature.</p>")
      .arg(what);
}

} // namespace

// Apart from the notes placeholder, the widgets are made direct children of the dialog.
// PropertiesDlg locks and unlocks the form by going through the direct children, so a widget
// placed deeper follows its parent's state.
PropertiesDlgBase::PropertiesDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(QString::fromUtf8(name ? name : "PropertiesDlgBase"));
  setModal(modal);
  setMinimumSize(300, 480);

  PropertiesDlgBaseLayout = named(new QVBoxLayout(this), "PropertiesDlgBaseLayout");
  PropertiesDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  PropertiesDlgBaseLayout->setSpacing(6);

  // Inner layouts are made without a parent and belong to the outer one once addLayout() has taken
  // them. This row has the image on the left and a column with the status line and size on the
  // right.
  layout25 = named(new QHBoxLayout(), "layout25");
  mImage = named(new QLabel(this), "mImage");
  mImage->setFixedSize(48, 48);
  mImage->setPixmap(QtMIMEfactory::GetPixmap(QStringLiteral("details48.png")));
  mImage->setScaledContents(true);
  layout25->addWidget(mImage);
  layout23 = named(new QVBoxLayout(), "layout23");
  // The stretches above and below the status row keep it centred in the height left over by the
  // size line.
  layout23->addStretch();
  layout22 = named(new QHBoxLayout(), "layout22");
  mEditor = displayField(this, "mEditor");
  layout22->addWidget(mEditor);
  mAbort = named(new QPushButton(this), "mAbort");
  mAbort->setIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("delete.png"))));
  layout22->addWidget(mAbort);
  layout23->addLayout(layout22);
  layout23->addStretch();
  mSize = named(new QLabel(this), "mSize");
  // font() gives read access only, so a copy is changed and set back.
  QFont italic = mSize->font();
  italic.setItalic(true);
  mSize->setFont(italic);
  mSize->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  mSize->setWordWrap(true);
  mSize->setMinimumWidth(60);
  mSize->setMaximumHeight(20);
  layout23->addWidget(mSize);
  layout25->addLayout(layout23);
  PropertiesDlgBaseLayout->addLayout(layout25);

  layout18 = named(new QGridLayout(), "layout18");
  layout18->setContentsMargins(0, 0, 0, 0);
  layout18->setSpacing(6);
  mNameLabel = named(new QLabel(this), "mNameLabel");
  mName = named(new QLineEdit(this), "mName");
  mCreatedLabel = named(new QLabel(this), "mCreatedLabel");
  mCreated = displayField(this, "mCreated");
  mFilerLabel = named(new QLabel(this), "mFilerLabel");
  mFiler = displayField(this, "mFiler");
  mModifiedLabel = named(new QLabel(this), "mModifiedLabel");
  mModified = displayField(this, "mModified");
  mModifierLabel = named(new QLabel(this), "mModifierLabel");
  mModifier = displayField(this, "mModifier");
  // The grid has five columns. The name takes 1 to 4 beside its label; in the two rows below, the
  // label covers 0 and 1, the date is in 2, "by:" in 3 and the person in 4.
  layout18->addWidget(mNameLabel, 0, 0);
  layout18->addWidget(mName, 0, 1, 1, 4);
  layout18->addWidget(mCreatedLabel, 1, 0, 1, 2);
  layout18->addWidget(mCreated, 1, 2);
  layout18->addWidget(mFilerLabel, 1, 3);
  layout18->addWidget(mFiler, 1, 4);
  layout18->addWidget(mModifiedLabel, 2, 0, 1, 2);
  layout18->addWidget(mModified, 2, 2);
  layout18->addWidget(mModifierLabel, 2, 3);
  layout18->addWidget(mModifier, 2, 4);
  // Dates and names share the width; a long date format stays readable.
  layout18->setColumnStretch(2, 3);
  // With 3 to 2, a width of 500 shared by these two columns is split into about 300 for the date
  // and 200 for the name.
  layout18->setColumnStretch(4, 2);
  PropertiesDlgBaseLayout->addLayout(layout18);

  layout17 = named(new QHBoxLayout(), "layout17");
  layout15 = named(new QVBoxLayout(), "layout15");
  layout16 = named(new QVBoxLayout(), "layout16");
  mSummaryLabel = named(new QLabel(this), "mSummaryLabel");
  mSummaryLabel->setMinimumWidth(80);
  mSubjectLabel = named(new QLabel(this), "mSubjectLabel");
  mAuthorLabel = named(new QLabel(this), "mAuthorLabel");
  mKeywordsLabel = named(new QLabel(this), "mKeywordsLabel");
  mSummary = named(new QLineEdit(this), "mSummary");
  mSubject = named(new QLineEdit(this), "mSubject");
  mAuthor = named(new QLineEdit(this), "mAuthor");
  mKeywords = named(new QLineEdit(this), "mKeywords");
  // Labels and fields stand in two separate columns and are matched by order alone, so both loops
  // must list the four in the same sequence.
  for (QLabel* label : {mSummaryLabel, mSubjectLabel, mAuthorLabel, mKeywordsLabel})
    layout15->addWidget(label);
  for (QLineEdit* field : {mSummary, mSubject, mAuthor, mKeywords})
    layout16->addWidget(field);
  layout17->addLayout(layout15);
  layout17->addLayout(layout16);
  PropertiesDlgBaseLayout->addLayout(layout17);

  mNotesGroup = named(new QGroupBox(this), "mNotesGroup");
  mNotesGroupLayout = named(new QVBoxLayout(mNotesGroup), "mNotesGroupLayout");
  mNotesGroupLayout->setContentsMargins(11, 11, 11, 11);
  mNotesGroupLayout->setSpacing(6);
  // Has no layout of its own on purpose: PropertiesDlg::initAndShow() installs one for the notes
  // editor, and a widget can hold only one layout.
  mNotesPlaceholder = named(new QGroupBox(mNotesGroup), "mNotesPlaceholder");
  mNotesGroupLayout->addWidget(mNotesPlaceholder);
  mNotesGroupLayout->setAlignment(mNotesPlaceholder, Qt::AlignTop);
  // The only part with a stretch factor, so extra height goes to the notes.
  PropertiesDlgBaseLayout->addWidget(mNotesGroup, 1);

  layout55 = named(new QHBoxLayout(), "layout55");
  layout55->addStretch();
  mOK = formButton(this, "mOK", "ok.png");
  mOK->setAutoDefault(true);
  mOK->setDefault(true);
  mCancel = formButton(this, "mCancel", "cancel.png");
  mHelp = formButton(this, "mHelp", "help.png");
  for (QPushButton* button : {mOK, mCancel, mHelp})
    layout55->addWidget(button);
  PropertiesDlgBaseLayout->addLayout(layout55);

  // The texts have to be in place before the size hint is read. As this is a constructor, an
  // override in a derived class is not called.
  languageChange();
  // Takes the larger value in each direction: a hint of 500 by 520 gives 500 by 540.
  resize(QSize(460, 540).expandedTo(minimumSizeHint()));

  connect(mOK, &QPushButton::clicked, this, &PropertiesDlgBase::onOK);
  // reject() is virtual, so Cancel runs the derived dialog's question about unsaved changes, as
  // does Escape, which QDialog sends the same way.
  connect(mCancel, &QPushButton::clicked, this, &PropertiesDlgBase::reject);
  connect(mAbort, &QPushButton::clicked, this, &PropertiesDlgBase::onAbort);

  // Each call continues from the widget the previous one ended with; a pair out of sequence would
  // break the chain. The display fields refuse the focus, so Tab goes from the name straight to
  // the summary.
  setTabOrder(mName, mCreated);
  setTabOrder(mCreated, mFiler);
  setTabOrder(mFiler, mModified);
  setTabOrder(mModified, mModifier);
  setTabOrder(mModifier, mSummary);
  setTabOrder(mSummary, mSubject);
  setTabOrder(mSubject, mAuthor);
  setTabOrder(mAuthor, mKeywords);
  setTabOrder(mKeywords, mOK);
  setTabOrder(mOK, mCancel);
  setTabOrder(mCancel, mHelp);
}

PropertiesDlgBase::~PropertiesDlgBase() = default;

// Leaves the dialog open; closing is up to the override.
void PropertiesDlgBase::onOK()
{
  qWarning("PropertiesDlgBase::onOK(): Not implemented yet");
}

void PropertiesDlgBase::onAbort()
{
  qWarning("PropertiesDlgBase::onAbort(): Not implemented yet");
}

// Uses nearly every widget of the form, so it can run only after all of them exist. It also blanks
// the item's name in the title and the size, which PropertiesDlg fills in for the item it shows.
void PropertiesDlgBase::languageChange()
{
  // The second half of a sentence shared by the two date fields, whose own texts therefore end in
  // a comma and a space.
  QString const dateHelp =
      tr("in the common date format of your locale.  For example, in the United States the format is "
         "<b>Mon</b> / <b>Date</b> / <b>Year</b>, <b>Hour</b>:<b>Min</b>:<b>Sec</b>.");
  setWindowTitle(tr("Item Properties for \"\""));
  mImage->setText(QString());
  mSize->setText(QString());
  mEditor->setWhatsThis(
      tr("This field displays whether the digital item is being modified right now, and if so by whom."));
  mAbort->setText(tr("Abort..."));
  mAbort->setWhatsThis(tr("The Abort button cancels an item check-out so that the item can be edited or deleted.  "
                          "Be careful when using this feature - data can be lost if you cancel someone's check-out "
                          "before they've saved their changes."));
  mSize->setWhatsThis(tr("This field displays the current size, in bytes, of the digital item."));
  mModifiedLabel->setText(tr("Modified:"));
  mModifierLabel->setText(tr("by:"));
  mFilerLabel->setText(tr("by:"));
  mCreatedLabel->setText(tr("Created:"));
  mCreated->setWhatsThis(tr("This field displays the date & time when the digital item was created, ") + dateHelp);
  mNameLabel->setText(tr("Name:"));
  mModifier->setWhatsThis(tr("<p>This field displays the name of the individual that most recently modified the "
                             "digital item.</p>\nTo see a comprehensive list of all modifications:\n<ol>\n"
                             "<li> close this dialog,\n<li> right-click on the digital item,\n"
                             "<li> pick the \"View Access Log\" right-click menu.\n</ol>"));
  mName->setWhatsThis(tr("This field contains the digital item's name.  Use this field to rename the item."));
  mFiler->setWhatsThis(tr("<p>This field displays the name of the individual who created the digital item.</p>\n"
                          "<p>The creator is not always the item's author.  When an assistant scans in a bank's "
                          "monthly statement, for example, the assistant is the creator of the digital item, "
                          "while the bank is its author.</p>"));
  mModified->setWhatsThis(
      tr("This field displays the date & time when the digital item was most recently modified, ") + dateHelp);
  mSummaryLabel->setText(tr("Summary"));
  mSubjectLabel->setText(tr("Subject"));
  mAuthorLabel->setText(tr("Author"));
  mKeywordsLabel->setText(tr("Keywords"));
  mSummary->setWhatsThis(annotationHelp(tr("summary")));
  mSubject->setWhatsThis(annotationHelp(tr("subject")));
  mAuthor->setWhatsThis(annotationHelp(tr("author")));
  mKeywords->setWhatsThis(annotationHelp(tr("keywords")));
  mNotesGroup->setTitle(tr("Notes"));
  mNotesPlaceholder->setTitle(tr("place notes here"));
  // PropertiesDlg copies this help to the notes editor's text field, so it has to be set before
  // initAndShow().
  mNotesPlaceholder->setWhatsThis(
      annotationHelp(tr("notes")) +
      tr("\n<p>Some of our customers use the \"notes\" annotation as an area to store revision notes.  A digital "
         "item's \"View Access Log\" shows when a digital item was modified and by whom, but not why.  The "
         "\"notes\" area provides a location where the item's modifier can explain why they modified the item.</p>"));
  // The text goes first for each of the three buttons: setting a text with "&" makes Qt assign a
  // shortcut of its own, which would replace one set earlier.
  mOK->setText(tr("&OK"));
  mOK->setShortcut(QKeySequence(tr("Alt+O")));
  mOK->setWhatsThis(tr("Click on this button to apply the name and/or annotation changes to the digital item and "
                       "close this dialog."));
  mCancel->setText(tr("&Cancel"));
  mCancel->setShortcut(QKeySequence(tr("Alt+C")));
  mCancel->setWhatsThis(tr("Click on this button to cancel the name and/or annotation changes to the digital item "
                           "and close this dialog."));
  mHelp->setText(tr("&Help"));
  mHelp->setShortcut(QKeySequence(tr("Alt+H")));
  mHelp->setWhatsThis(tr("Click here to view on-line help for this screen."));
}
