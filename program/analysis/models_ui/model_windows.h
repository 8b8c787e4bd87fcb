#pragma once
// The model windows of the open price documents: at most one Money
// Generator, one straddle and one Dogs of the Dow window per document, and
// the stocks last chosen for Dogs of the Dow, which the next choice starts
// from. A new command of a kind replaces that kind's window; all of them go
// when their document closes.
#include <string>
#include <vector>

class CQuorinDoc;
class CQuorinDocUi;
class QWidget;
class ZDogsDow;
class ZMoneyGen;
class ZStraddle;

// Installs (or removes) the handlers of the price window's three model commands.
void InstallModelCommands(bool install);

// The commands' work, on document, owned by owner's placement.
ZMoneyGen* OpenMoneyGenerator(CQuorinDoc* document, QWidget* owner);
ZStraddle* OpenStraddle(CQuorinDoc* document, QWidget* owner);
// Runs the stock chooser preset with the document's last choice; null after Cancel.
ZDogsDow* OpenDogsOfDow(CQuorinDoc* document, QWidget* owner);

// The windows of a document, null where it has none.
ZMoneyGen* FindMoneyGenerator(const CQuorinDoc* document);
ZStraddle* FindStraddle(const CQuorinDoc* document);
ZDogsDow* FindDogsOfDow(const CQuorinDoc* document);
// The stocks last chosen for Dogs of the Dow on the document.
std::vector<std::string> DogsOfDowSelection(const CQuorinDoc* document);
