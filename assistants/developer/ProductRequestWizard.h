#pragma once
// The steps that the bug report and the enhancement request take alike, over their forms (each
// with mProductComboBox and mProjectName): Finish, the requests of the filing (ProductRequestFiling)
// and the wizard's answer to each of their answers. A wizard adds its checks, the page that holds
// Finish, what it writes into the template and the name of the template task it closes.
#include "assistants/developer/ProductRequestFiling.h"
#include "assistants/developer/RequestFormParts.h"

#include "utility/XString.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

template <class Form>
class ProductRequestWizard : public Form
{
public:
  ProductRequestWizard(char const* department, char const* memberName, char const* parentProjectID, QWidget* parent,
                       char const* name, bool modal, Qt::WindowFlags flags)
    : Form(parent, name, modal, flags), mFiling(this, department, memberName, parentProjectID)
  {
    RequestFormParts::SetButtonIcons(*this);
  }

  // The filing's answers: the related files asked for, the template completed and started, the
  // wizard closed, or the failure shown with Finish enabled again.
  bool event(QEvent* e) override
  {
    QString error;
    switch (mFiling.take(e, error)) {
    case ProductRequestFiling::Answer::kTemplateReady:
      createRelatedItems();
      break;
    case ProductRequestFiling::Answer::kFilesReady:
      copyDlgToProject();
      closeTask1();
      mFiling.startProject();
      break;
    case ProductRequestFiling::Answer::kStarted:
      this->reject();
      break;
    case ProductRequestFiling::Answer::kFailed:
      RequestFormParts::ShowError(error);
      this->setFinishEnabled(finishPage(), true);
      break;
    case ProductRequestFiling::Answer::kNone:
      break;
    }
    return Form::event(e);
  }

  // Finish: disabled at once; a failed check is shown and enables it again, else the template is
  // asked for. Nothing while a filing is under way.
  void accept() override
  {
    if (!this->finishEnabled(finishPage()))
      return;
    this->setFinishEnabled(finishPage(), false);
    XString message;
    if (!validateFinish(message)) {
      RequestFormParts::ShowMissing(this, QString::fromUtf8(message.getConst()));
      this->setFinishEnabled(finishPage(), true);
      return;
    }
    loadTemplate();
  }

protected:
  // The page on which Finish is pressed.
  virtual QWidget* finishPage() const = 0;
  // The check of that page.
  virtual bool validateFinish(XString& message) = 0;
  // The member's entries into the template.
  virtual void copyDlgToProject() = 0;
  virtual void closeTask1() = 0;

  void loadProductsCombo(std::span<ProductRequestFiling::Product const> products)
  {
    mFiling.loadProducts(products, this->mProductComboBox);
  }
  void loadTemplate() { mFiling.loadTemplate(this->mProductComboBox->currentText()); }
  void createRelatedItems() { mFiling.createRelatedItems(this->mProductComboBox->currentText()); }
  XString insertSectionHeader(char const* header, char const* html)
  {
    return ProductRequestFiling::InsertSectionHeader(header, html);
  }
  // The chosen product's template name cut after its colon, two blanks and the entered name.
  XString projectName() const
  {
    return ProductRequestFiling::ProjectName(mFiling.templateFor(this->mProductComboBox->currentText()),
                                             this->mProjectName->text().toUtf8().constData());
  }

  ProductRequestFiling mFiling;
};
