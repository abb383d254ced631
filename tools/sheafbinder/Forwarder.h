// The seam through which a merger run forwards its result: a new mail carrying the merged PDFs.
#pragma once

#include <filesystem>
#include <vector>

namespace pw::sheafbinder {

class Forwarder {
public:
    virtual ~Forwarder() = default;
    // Composes and shows a new mail that carries `attachments`, in this order. Throws Err on failure.
    virtual void Forward(const std::vector<std::filesystem::path>& attachments) = 0;
};

}  // namespace pw::sheafbinder
