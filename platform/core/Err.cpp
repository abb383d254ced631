#include "platform/core/Err.h"

#include <exception>
#include <new>
#include <system_error>
#include <utility>

namespace pw {

namespace {
std::string Compose(std::int32_t number, const std::string& description, const std::string& source) {
    std::string what = source.empty() ? std::string() : source + ": ";
    what += description;
    what += " (" + std::to_string(number) + ")";
    return what;
}
}  // namespace

Err::Err(std::int32_t number, std::string description, std::string source)
    : std::runtime_error(Compose(number, description, source)),
      number_(number),
      description_(std::move(description)),
      source_(std::move(source)) {}

Err ObjectNotSet(std::string what) {
    return Err(errnum::ObjectNotSet, "Object variable or With block variable not set", std::move(what));
}

Err CaughtErr() noexcept {
    try {
        throw;
    } catch (const Err& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return Err(7, "Out of memory");
    } catch (const std::system_error& e) {
        return Err(errnum::Unknown, e.what(), e.code().category().name());
    } catch (const std::exception& e) {
        return Err(errnum::Unknown, e.what());
    } catch (...) {
        return Err(errnum::Unknown, "Unknown error");
    }
}

}  // namespace pw
