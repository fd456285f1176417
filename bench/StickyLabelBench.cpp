// The default tooltip of 10,000 contacts with a home and an office, expanded by the sticky label
// formats (each value read through the object layer), against a plain QString::replace of the same
// tokens with values read once beforehand.
#include "bench/SpeedRatio.h"
#include "documents/contactdialogs/StickyLabelEditorDlg.h"
#include "officedata/contacts/Contact.h"

#include <array>
#include <string>
#include <vector>

namespace
{
constexpr int kRepetitions = 8;
constexpr int kContacts = 10000;
char const* const kTokens[] = {"#LastName#", "#FirstName#", "#WorkPhoneNumber#", "#CompanyName#", "#OfficeAddress#"};

std::vector<xcptref<Contact>> const& contacts()
{
  static std::vector<xcptref<Contact>> const made = [] {
    std::vector<xcptref<Contact>> all;
    for (int i = 0; i < kContacts; ++i)
    {
      std::string const n = std::to_string(i);
      xcptref<Contact> const contact(new Contact());
      xcptref<Contact>::WriteAccess const c(contact);
      c->setFirstName(("First" + n).c_str());
      c->setLastName(("Last" + n).c_str());
      c->setValue(Contact::kWorkPhoneNumber, ("555-" + n).c_str());
      c->setValue(Contact::kWorkPhoneExt, i % 2 ? "12" : "");
      modify(c->getOffice())->setAddress(("9 Main St " + n).c_str(), i % 3 ? "Suite 4" : nullptr);
      modify(c->getOffice())->setValue(Office::kCompanyName, ("Company " + n).c_str());
      modify(c->getHome())->setAddress(("1 Elm St " + n).c_str(), nullptr);
      all.push_back(contact);
    }
    return all;
  }();
  return made;
}

void DisplayedTooltip(benchmark::State& state)
{
  QString const format = StickyLabelEditorDlg::GetDefaultOption(StickyLabelEditorDlg::kTooltipFormat);
  QString const last = StickyLabelEditorDlg::DisplayedText(format, contacts().back());
  if (!last.contains(QStringLiteral("Last9999")) || !last.contains(QStringLiteral("Company 9999"))) {
    state.SkipWithError(("the tooltip holds no name or company: " + last.toStdString()).c_str());
    return;
  }
  for (auto _ : state)
    for (xcptref<Contact> const& contact : contacts())
      benchmark::DoNotOptimize(StickyLabelEditorDlg::DisplayedText(format, contact));
}

void PlainReplace(benchmark::State& state)
{
  QString const format = StickyLabelEditorDlg::GetDefaultOption(StickyLabelEditorDlg::kTooltipFormat);
  std::vector<std::array<QString, std::size(kTokens)>> values;
  for (xcptref<Contact> const& contact : contacts())
    values.push_back({QString::fromUtf8(contact->getLastName().getConst()),
                      QString::fromUtf8(contact->getFirstName().getConst()),
                      QString::fromUtf8(contact->getCompanyPhoneWithExt().getConst()),
                      QString::fromUtf8(contact->getCompanyName().getConst()),
                      QString::fromUtf8(contact->getOfficeAddress().getConst())});
  for (auto _ : state)
    for (auto const& contact : values)
    {
      QString text = format;
      for (size_t token = 0; token < std::size(kTokens); ++token)
        text.replace(QLatin1String(kTokens[token]), contact[token]);
      benchmark::DoNotOptimize(text);
    }
}

BENCHMARK(DisplayedTooltip)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainReplace)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
  return RunAndCompare(argc, argv, {{"Default tooltip, 10,000 contacts (aim 0.2)", "DisplayedTooltip", "PlainReplace"}});
}
