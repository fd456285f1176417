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

// A page of an assistant form: a widget of the wizard with a grid (margins 11, spacing 6), both named.
QWidget* makeAssistantPage(QWidget* wizard, char const* name, QGridLayout*& layout);

// A picture label and the text label beside it, made by buildOpeningPage into the two members.
struct AssistantStep
{
  QLabel*& picture;
  char const* pictureName;
  char const* image;
  QLabel*& text;
  char const* textName;
};
// The opening page of an assistant: the header's picture (fixed 50 x 60) and heading (at least 300 x 30)
// in the grid's first row, one row per step of a picture (fixed 50 x 50) and a wrapped text (fixed
// 470 x 50) below, then a stretch.
void buildOpeningPage(QWidget* page, QGridLayout* layout, AssistantStep const& header,
                      std::initializer_list<AssistantStep> steps);

// The header of a page after the first, across the grid's first row and that many columns, made into
// the four members; names are those of the picture, heading, information picture and sub-heading.
void addAssistantPageHeader(QWidget* page, QGridLayout* layout, int columns, char const* const names[4],
                            char const* picture, QLabel*& pictureLabel, QLabel*& heading, QLabel*& infoPicture,
                            QLabel*& subHeading);

// The fields of a description page below its header: the name's label (at most 20 high), the name
// field `mSummary` (at least 580 wide), the description's label (at most 38 high) and the placeholder
// `mProjectDescriptionPlaceholder` (at least 580 x 200, reached by Tab).
void addDescriptionFields(QWidget* page, QGridLayout* layout, QLabel*& nameLabel, QLineEdit*& name,
                          QLabel*& descriptionLabel, QGroupBox*& placeholder);
