#pragma once
// The pieces that every assistant form repeats: the page header, the empty group box that a page
// class fills with a shared panel, and the warning of a form's slot that its subclass has to override.
#include <QFont>
#include <QSize>
#include <QSizePolicy>
#include <QString>

#include <initializer_list>

class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;
class QWidget;

// The object names of a header's labels and layouts; a layout without a name stays unnamed.
struct AssistantPageHeaderNames
{
  char const* picture;
  char const* heading;
  char const* infoPicture;
  char const* subHeading;
  char const* row = nullptr;
  char const* column = nullptr;
  char const* line = nullptr;
  char const* lineInner = nullptr;
};

// A page header: the picture (fixed 50 x 60), a gap, and a column of the heading (fixed 460 x 30)
// above a line of the information picture (fixed 25 x 30, at the top left) and the sub-heading (fixed
// 370 x 30, at the top, wrapped). The texts are the form's to set in languageChange().
class AssistantPageHeader
{
public:
  // Builds the labels on the parent; an empty information picture leaves that label blank.
  AssistantPageHeader(QWidget* parent, AssistantPageHeaderNames const& names, QString const& picture,
                      QString const& infoPicture);

  QLabel* picture;
  QLabel* heading;
  QLabel* infoPicture;
  QLabel* subHeading;
  // The whole header, for the form's layout to take.
  QHBoxLayout* row;
};

// Where an assistant form keeps one header's labels.
struct AssistantPageHeaderLabels
{
  QLabel*& picture;
  QLabel*& heading;
  QLabel*& infoPicture;
  QLabel*& subHeading;
};

// A page of an assistant form: a widget on the wizard laid out by the grid "<name>Layout" (margin
// 11, spacing 6).
QWidget* makeWizardPage(QWidget* wizard, char const* name, QGridLayout*& layout);
// The header of pages 2 and on, with the information picture "about.png", across the first
// `columns` columns of row 0.
void addWizardPageHeader(QWidget* page, QGridLayout* layout, int columns, AssistantPageHeaderNames const& names,
                         char const* picture, AssistantPageHeaderLabels labels);

// The overview page: its heading row (the picture fixed 50 x 60, the heading at least 300 x 30) in row
// 0, then one row per step (a picture fixed 50 x 50, a wrapped text fixed 470 x 50), then a space that
// takes what is left.
struct OverviewStep
{
  QLabel*& picture;
  char const* pictureName;
  char const* image;
  QLabel*& text;
  char const* textName;
};
void addOverview(QWidget* page, QGridLayout* layout, char const* const headingNames[2], char const* picture,
                 QLabel*& headingPicture, QLabel*& heading, std::initializer_list<OverviewStep> steps);

// The size policy of the forms' fixed boxes.
inline QSizePolicy const kFixedSize(QSizePolicy::Fixed, QSizePolicy::Fixed);
// A vertical space that takes what the page leaves.
QSpacerItem* makeVerticalSpace();

// A group box holding nothing yet, at least `minimum` large, with that size policy.
QGroupBox* makePlaceholderBox(QWidget* parent, char const* name, QSize minimum, QSizePolicy policy);

// A label that shows the named picture of the image collection (no text of its own).
QLabel* makePictureLabel(QWidget* parent, char const* name, QString const& picture);

// A push button showing the named picture as its icon.
QPushButton* makeIconButton(QWidget* parent, char const* name, QString const& picture);

// The font at which the forms' fixed rectangles were measured: the given one at 11 pixels.
QFont measuredFont(QFont font);

// Select, Remove and Create of the participant pages, each fixed at 160 x 25, added in that order to
// the layout; Remove shows the named picture.
struct ParticipantButtons
{
  QPushButton* select;
  QPushButton* remove;
  QPushButton* create;
};
ParticipantButtons makeParticipantButtons(QWidget* parent, QBoxLayout* layout, QString const& removePicture);

// Prints "<form>::<slot>(): Not implemented yet", the body of a form's slot.
void warnNotImplemented(char const* form, char const* slot);

// The fields of a description page below its header, in the grid's rows 1 to 4: the name's label
// `textLabel1` (at most 20 high), the name field `mSummary` (at least 580 wide), the description's
// label `textLabel2` (at most 38 high) and the placeholder `mProjectDescriptionPlaceholder` (at least
// 580 x 200, of that vertical policy, reached by Tab).
void addDescriptionFields(QWidget* page, QGridLayout* layout, QSizePolicy::Policy placeholderHeight,
                          QLabel*& nameLabel, QLineEdit*& name, QLabel*& descriptionLabel, QGroupBox*& placeholder);
