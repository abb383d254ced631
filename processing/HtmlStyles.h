// Style elements taken out of an HTML attachment, so that it converts with the word processor's own look.
#pragma once

#include <string>
#include <string_view>

namespace pw {

// The HTML without its <style> elements, opening tag to closing tag, whatever their letter case
// and attributes. Style content is raw text, so a comment inside it ends nothing early; a style
// element inside a comment, and one that is never closed, are left as they are.
std::string RemoveStyleElements(std::string_view html);

}  // namespace pw
