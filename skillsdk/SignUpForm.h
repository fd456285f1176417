#pragma once
// What the two account forms share (the program's sign-up and the resource manager's new member
// dialog): the phone number suggested by a set-up file, the rule that rewrites a ten-digit phone
// as ddd-ddd-dddd and lets any other text through only when OK is pressed again, and the question
// that offers the proxy settings after a failed request.
#include <QString>

#include <string_view>

class QLineEdit;
class QWidget;

namespace SignUpForm
{
// "CustPhone" of "[VarsketCD]" in that ini file, at most maxLength characters; empty when the file
// or the key is missing, or the file cannot be read (then said in the log).
QString ReadSetupPhone(char const* path, int maxLength);

// Blanks, "(", ")" and "-" left out, a ten-digit number is written back into the field as
// ddd-ddd-dddd; any other text that differs from `confirmed` becomes the confirmed one and gives
// false (the form warns once). True when the field may be sent as it now reads.
bool ApplyPhoneRule(QLineEdit& field, QString& confirmed);

// The account request's refusals: 1 for a taken name ("403 Entity Already Exists"), 9 for a
// refused one ("400 Invalid Member Name"), else `otherwise`.
int RefusalOf(std::string_view answer, int otherwise);

// The text, then the offer of the proxy settings: true when the member answers Yes.
bool AskForProxyInfo(QWidget* parent, QString const& caption, QString const& text);
} // namespace SignUpForm
