#pragma once
// The six entries of the collaboration tab: the entry's text, its pictures and description, and
// what the tell-a-friend letter says about it.
#include <QString>

struct CollaborationAssistantEntry
{
  char const* text;
  char const* logo;
  // Null when the entry shows one picture.
  char const* secondLogo;
  char const* description;
  // The letter's four paragraphs; null ones are left empty.
  char const* letterParagraphs[4];
  // The entry's trial link among CollaborationWizardPanel::MtellFriendLinks.
  int linkIndex;

  // The entry of exactly that text, null for any other text.
  static CollaborationAssistantEntry const* Find(QString const& text);
};

// An http or https address with a host, nothing else (no "mailto", "file" or "javascript").
bool isWebAddress(char const* address);
