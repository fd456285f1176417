#pragma once
// A stand-in of the hosted service's resource centre, for tests: the post office's answer to
// "getResourceCache" (the member's organisation, which the resource cache fetches over the
// dispatcher's session) is the export text that a test gives, with the status it gives; and the
// makers of such trees (ResourceCentreTrees):
//
//   Contacts~<contact ID>                  a Contact per member
//   Your Departments~<department>          its manager's contact ID
//     Resources~<contact ID>, Groups~<group>~<contact ID>
//   Office-wide Groups~<group>~<contact ID>
#include "objects/model/SmartObject.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/Office.h"
#include "tests/support/PostOfficeStandIn.h"

#include <initializer_list>
#include <mutex>
#include <string>

struct ResourceCentreTrees
{
  // A contact of the office.
  static xcptref<SmartObject> contact(char const* first, char const* last, char const* member,
                                      char const* company = nullptr)
  {
    xcptref<Contact> const made(new Contact());
    modify(made)->setFirstName(first);
    modify(made)->setLastName(last);
    modify(made)->setMember(member);
    if (company)
      modify(made->getOffice())->setValue(Office::kCompanyName, company);
    return made;
  }

  // A new small office: the department Tax, whose one resource is the contact c1, the member jo.
  static xcptref<SmartObject> taxOffice()
  {
    xcptref<SmartObject> const root(new SmartObject());
    xcptref<Contact> const jo(new Contact());
    modify(jo)->setFirstName("Jo");
    modify(jo)->setMember("jo");
    modify(root)->setNode("Contacts~c1", xcptref<SmartObject>(jo));
    modify(root)->setValue("Your Departments~Tax", "c1");
    modify(root)->setValue("Your Departments~Tax~Resources~c1", "");
    return root;
  }

  // The export of the office being written, after an empty entry at each "Your Departments~" key
  // and each "Office-wide Groups~" key.
  static std::string officeExport(xcptref<SmartObject>::WriteAccess const& write,
                                  std::initializer_list<char const*> departmentKeys,
                                  std::initializer_list<char const*> groupKeys)
  {
    for (char const* key : departmentKeys)
      write->setNode((std::string("Your Departments~") + key).c_str(), new SmartObject());
    for (char const* key : groupKeys)
      write->setNode((std::string("Office-wide Groups~") + key).c_str(), new SmartObject());
    XString text;
    write->exportTo(text);
    return text.getConst();
  }
};

class ResourceCentreStandIn
{
public:
  // Answers on that post office from now on; an empty tree until answer() is called.
  explicit ResourceCentreStandIn(PostOfficeStandIn& postOffice) : postOffice(postOffice)
  {
    postOffice.on("getResourceCache", [this](ServiceStandIn::Request const&) {
      std::lock_guard<std::mutex> guard(lock);
      return ServiceStandIn::Answer::text(tree, status);
    });
  }
  ResourceCentreStandIn(ResourceCentreStandIn const&) = delete;
  ResourceCentreStandIn& operator=(ResourceCentreStandIn const&) = delete;

  // What "getResourceCache" answers from now on.
  void answer(std::string const& text, std::string const& answerStatus = "200 OK")
  {
    std::lock_guard<std::mutex> guard(lock);
    tree = text;
    status = answerStatus;
  }

  size_t fetches() { return postOffice.service().requestsFor("getResourceCache").size(); }

private:
  PostOfficeStandIn& postOffice;
  std::mutex lock;
  std::string tree;
  std::string status = "200 OK";
};
