/*
 * Builds the form of the documents page in its constructor and gives every slot a default body
 * that only reports a warning. The constructor creates the widgets and nested layouts, has
 * languageChange fill in the texts, sizes the form and then connects the two buttons. The
 * connections go to virtual slots, so a click runs the override of a derived page where there is
 * one. The form keeps no list of documents itself; that belongs to the derived page.
 */
#include "assistants/collaboration/pages/InsertDocumentsPanelBase.h"

#include "assistants/collaboration/pages/AssistantFormParts.h"
#include "controls/LegacyListBox.h"
#include "controls/QtMIMEfactory.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Every widget gets the form as its Qt parent, and every layout ends up under the grid layout, so
// Qt deletes them all with the form. The order matters: the texts go in after the widgets exist,
// and the size is taken after the texts, because they affect the minimum size.
InsertDocumentsPanelBase::InsertDocumentsPanelBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QWidget(parent, flags)
{
  // A null name falls back to the class name, so the object can be found by name either way.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("InsertDocumentsPanelBase"));
  InsertDocumentsPanelBaseLayout = new QGridLayout(this);
  InsertDocumentsPanelBaseLayout->setObjectName("InsertDocumentsPanelBaseLayout");
  InsertDocumentsPanelBaseLayout->setContentsMargins(11, 11, 11, 11);
  InsertDocumentsPanelBaseLayout->setSpacing(6);

  // The nesting is a column of two rows: layout51 with the buttons and the list box, and below it
  // layout56 with the check box. These layouts are created without a parent and get one from the
  // addLayout calls further down; one left out there would never be placed or deleted with the
  // form.
  layout52 = new QVBoxLayout();
  layout52->setObjectName("layout52");
  layout52->setSpacing(6);
  layout51 = new QHBoxLayout();
  layout51->setObjectName("layout51");
  layout51->setSpacing(6);
  layout51->addSpacerItem(new QSpacerItem(60, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
  layout50 = new QVBoxLayout();
  layout50->setObjectName("layout50");
  layout50->setSpacing(6);
  // Both buttons share the fixed size policy, so they stay at their size hint and do not stretch
  // with the form; the width of 25 is only a lower bound. The text is left to languageChange.
  auto makeButton = [this](char const* objectName, char const* picture) {
    auto* const button = new QPushButton(this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setMinimumWidth(25);
    button->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
    return button;
  };
  pushButtonBrowse = makeButton("pushButtonBrowse", "folder.png");
  layout50->addWidget(pushButtonBrowse);
  pushButtonRemove = makeButton("pushButtonRemove", "cancel.png");
  layout50->addWidget(pushButtonRemove);
  // The expanding spacer takes up the height left under the buttons and so keeps them at the top
  // beside the list box.
  layout50->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
  layout51->addLayout(layout50);
  mDocumentListBox = new LegacyListBox(this, "mDocumentListBox");
  // The list box does not grow with the form; longer contents have to be scrolled or cut off
  // within 420 by 170 pixels.
  mDocumentListBox->setFixedSize(420, 170);
  layout51->addWidget(mDocumentListBox);
  layout52->addLayout(layout51);
  layout56 = new QHBoxLayout();
  layout56->setObjectName("layout56");
  layout56->setSpacing(6);
  // The fixed spacer indents the check box from the left edge of the row.
  layout56->addSpacerItem(new QSpacerItem(175, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
  mIncludeDocumentCheckBox = new QCheckBox(this);
  mIncludeDocumentCheckBox->setObjectName("mIncludeDocumentCheckBox");
  // Hyperlinks are on unless the user clears the box, so a page that is never touched reports them
  // as wanted.
  mIncludeDocumentCheckBox->setChecked(true);
  layout56->addWidget(mIncludeDocumentCheckBox);
  layout52->addLayout(layout56);
  InsertDocumentsPanelBaseLayout->addLayout(layout52, 0, 0);

  // A virtual call from a constructor runs this class's own version, since the derived part does
  // not exist yet. It uses the button, list box and check box pointers, so it must stay below
  // their creation.
  languageChange();
  // The larger value wins in each direction: a minimum size hint of 640 by 200 would give 640 by
  // 224.
  resize(QSize(607, 224).expandedTo(minimumSizeHint()));
  connect(pushButtonBrowse, &QPushButton::clicked, this, &InsertDocumentsPanelBase::browseButtonClicked);
  connect(pushButtonRemove, &QPushButton::clicked, this, &InsertDocumentsPanelBase::removeButtonClicked);
}

InsertDocumentsPanelBase::~InsertDocumentsPanelBase() = default;

// Sets the texts of the form in one place, so it can be called again to translate them anew. It
// changes neither the listed documents nor the state of the check box.
void InsertDocumentsPanelBase::languageChange()
{
  setWindowTitle(tr("InsertDocumentsPanel"));
  pushButtonBrowse->setText(tr("Browse..."));
  pushButtonBrowse->setWhatsThis(QString());
  pushButtonRemove->setText(tr("Remove"));
  mDocumentListBox->setWhatsThis(tr("Click on the Browse button to go to a directory on your PC or network for the "
                                    "document you want to insert. If you have already inserted a document and want "
                                    "to remove the document, highlight the name and click on remove."));
  mIncludeDocumentCheckBox->setText(tr("Include these document(s) as hyperlinks for each participant(s) task"));
  mIncludeDocumentCheckBox->setWhatsThis(
    tr("If you check this box, these documents will be included as links in the tasks that are created for others "
       "or yourself through this personal assistant. This will enable whomever is looking at the task to click on "
       "the document in the description of the task and be redirected to the document."));
}

// Like the slots after it, this default only passes the class and slot names to warnNotImplemented
// and changes nothing on the form. The names are plain strings, so renaming a slot means changing
// its string too.
void InsertDocumentsPanelBase::onSelectParticipantButtonClicked()
{
  warnNotImplemented("InsertDocumentsPanelBase", "onSelectParticipantButtonClicked");
}

void InsertDocumentsPanelBase::onRemoveParticipantButtonClicked()
{
  warnNotImplemented("InsertDocumentsPanelBase", "onRemoveParticipantButtonClicked");
}

void InsertDocumentsPanelBase::onCreateNewContactButtonClicked()
{
  warnNotImplemented("InsertDocumentsPanelBase", "onCreateNewContactButtonClicked");
}

void InsertDocumentsPanelBase::mCreateNewContactButton_clicked()
{
  warnNotImplemented("InsertDocumentsPanelBase", "mCreateNewContactButton_clicked");
}

void InsertDocumentsPanelBase::onCreateButtonClicked()
{
  warnNotImplemented("InsertDocumentsPanelBase", "onCreateButtonClicked");
}

void InsertDocumentsPanelBase::onTaskNameLineEditTextChanged()
{
  warnNotImplemented("InsertDocumentsPanelBase", "onTaskNameLineEditTextChanged");
}

void InsertDocumentsPanelBase::onAddTaskButtonClicked()
{
  warnNotImplemented("InsertDocumentsPanelBase", "onAddTaskButtonClicked");
}

void InsertDocumentsPanelBase::onEditTaskButtonClicked()
{
  warnNotImplemented("InsertDocumentsPanelBase", "onEditTaskButtonClicked");
}

void InsertDocumentsPanelBase::onRemoveTaskButtonClicked()
{
  warnNotImplemented("InsertDocumentsPanelBase", "onRemoveTaskButtonClicked");
}

void InsertDocumentsPanelBase::onCreateNewParticipantButtonClicked()
{
  warnNotImplemented("InsertDocumentsPanelBase", "onCreateNewParticipantButtonClicked");
}

void InsertDocumentsPanelBase::mSelectParticipantButton_clicked()
{
  warnNotImplemented("InsertDocumentsPanelBase", "mSelectParticipantButton_clicked");
}

// The Browse button is connected here by the base constructor; a page that overrides the slot
// replaces this warning and should not call it.
void InsertDocumentsPanelBase::browseButtonClicked()
{
  warnNotImplemented("InsertDocumentsPanelBase", "browseButtonClicked");
}

void InsertDocumentsPanelBase::removeButtonClicked()
{
  warnNotImplemented("InsertDocumentsPanelBase", "removeButtonClicked");
}
