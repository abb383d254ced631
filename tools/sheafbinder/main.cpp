// SheafBinder: merges PDFs for the processing executable; the work is in pw_sheafbinder.
#include <iostream>

#include "tools/sheafbinder/SheafBinder.h"

int main(int argc, char* argv[]) {
    // No forwarder yet: mail composition through the simulated Outlook is wired in here.
    return pw::sheafbinder::Run({argv + 1, argv + argc}, /*forwarder=*/nullptr, std::cerr);
}
