#pragma once
// What the bug report and the enhancement request have in common: the product list mapped to the
// service's templates, and the road of a filing through the outbox. Finish asks for the chosen
// product's template (answer 1037, failure 1015), then for a copy of its related files into the
// member's pending projects (1027, failure 1000, also when the member's template view shows
// another department), and once the wizard has written the member's entries into the template,
// starts it as a sub-project of the parent project (1025, failure 1000). Every request goes out
// with the member as sender and recipient and the wizard as target; the wizard withdraws from the
// ones still pending when it goes. GUI thread only.
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#include "utility/XString2XStringMap.h"

#include <QString>

#include <span>
#include <vector>

class QComboBox;
class QEvent;
class QObject;
class QtRequestMessage;
class SmartObject;
class WorkflowProject;

class ProductRequestFiling
{
public:
  static constexpr int kTemplateLoadedEvent = 1037;
  static constexpr int kRelatedFilesEvent = 1027;
  static constexpr int kStartedEvent = 1025;
  static constexpr int kErrorEvent = 1000;
  static constexpr int kTemplateErrorEvent = 1015;
  static constexpr char const* kNoTemplateError = "The service sent no project template for this product.";

  struct Product
  {
    char const* entry;
    char const* templateName;
  };

  // What an answer asks of the wizard.
  enum class Answer
  {
    kNone,          // not an answer of the filing
    kTemplateReady, // the template is kept: ask for its related files
    kFilesReady,    // the project is the sub-project of the parent: write the entries, then start it
    kStarted,       // the project runs: close
    kFailed         // show the error, enable Finish again
  };

  ProductRequestFiling(QObject* wizard, char const* department, char const* memberName, char const* parentProjectID);
  // Withdraws from the pending requests and removes the template kept.
  ~ProductRequestFiling();
  ProductRequestFiling(ProductRequestFiling const&) = delete;
  ProductRequestFiling& operator=(ProductRequestFiling const&) = delete;

  // The table into the map, and its entries into the combo box in byte order, the first current.
  void loadProducts(std::span<Product const> products, QComboBox* combo);
  // The template of a product entry; empty for an entry not in the table.
  XString templateFor(QString const& entry) const;

  void loadTemplate(QString const& product);
  void createRelatedItems(QString const& product);
  void startProject();

  // Takes an answer (its template, its error text); kNone for any other event.
  Answer take(QEvent* event, QString& error);
  // The template received, null before.
  xcptref<WorkflowProject> project() const;

  // The template's name up to and including its first ":" (all of it without one), two blanks,
  // then the entered name.
  static XString ProjectName(char const* templateName, char const* entered);
  // The header right after the body's start tag; a text without "<body" is wrapped in a body first.
  static XString InsertSectionHeader(char const* header, char const* html);
  // Closes the first task of the project's tasks with exactly that name; nothing without one.
  void closeTask(char const* taskName);
  // Writes the name and description into the template.
  void setNameAndDescription(char const* name, char const* description);

private:
  void queue(xcptref<QtRequestMessage> request);
  void forgetProject();

  QObject* mWizard;
  XString mDepartment;
  XString mMemberName;
  XString mParentProjectID;
  XString2XStringMap mProductTemplates;
  xcptref<SmartObject> mProject;
  std::vector<xcptref<QtRequestMessage>> mPending;
};
