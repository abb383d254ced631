// The outputs of automatic and batch export: names that two items handed over at once never share.
#pragma once

#include <functional>
#include <string>

#include "shared/SharedObjects.h"

namespace pw {

// The base path when <base><extension> is free, else <base>_<n> with n drawn from 10000 to 99998
// until it is. A path is free when no export handed over still has it in flight and nothing lies
// there, or, with `overwrite`, what lies there is a document written before (the new one replaces
// it once written). The chosen output (<path><extension>) is in flight until a new document has
// been written there, or until the executable writing it has ended, written or not. Raises error 58
// when no free name was drawn.
std::string ChooseAutomaticOutput(SharedObjects& so, const std::string& base, const std::string& extension,
                                  bool overwrite);

// An output that was not handed over after all is no longer in flight.
void ForgetOutput(SharedObjects& so, const std::string& output);

// The output is written by that process (started through `startedPrograms`): once it has ended,
// the output is no longer in flight, so that a conversion that failed holds no name.
void OutputHandedTo(SharedObjects& so, const std::string& output, int process);

// The document name a batch export gives the item at `position` (from 1). `text` is the item's
// subject (`useSubject`) or the generic name, which is numbered by position. A name nothing is left
// of once cleaned becomes "Unnamed<position>"; a subject `taken` says is in use gets the position;
// a name still taken then gets the position and "_2", "_3", ... until `taken` says it is free.
std::string BatchDocumentName(const std::string& text, bool useSubject, int position,
                              const std::function<bool(const std::string&)>& taken);

}  // namespace pw
