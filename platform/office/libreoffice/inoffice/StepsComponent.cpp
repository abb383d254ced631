// The component the office loads from this layer's library: it runs the steps of a conversion inside
// the office, so that each costs one call over the connection instead of one per fact asked.
#include <com/sun/star/lang/XSingleComponentFactory.hpp>
#include <com/sun/star/task/XJob.hpp>
#include <cppuhelper/factory.hxx>
#include <cppuhelper/implbase1.hxx>
#include <uno/lbnames.h>

#include <cstring>
#include <exception>

#include "platform/core/Err.h"
#include "platform/office/libreoffice/NamedValues.h"
#include "platform/office/libreoffice/StepProtocol.h"
#include "platform/office/libreoffice/Uno.h"
#include "platform/office/libreoffice/inoffice/DocumentSteps.h"

namespace pw::office {

namespace {

class ConversionSteps final : public cppu::WeakImplHelper1<css::task::XJob> {
public:
    explicit ConversionSteps(css::uno::Reference<css::uno::XComponentContext> context) : context_(std::move(context)) {}

    // Nothing but the office's own exceptions may leave: any other would end the office. A runtime
    // error of the office is passed on as an ordinary one, since the office that answers is alive.
    css::uno::Any SAL_CALL execute(const css::uno::Sequence<css::beans::NamedValue>& arguments) override {
        try {
            return RunStep(context_, NamedValues(arguments));
        } catch (const css::uno::RuntimeException& e) {
            throw css::uno::Exception(e.Message, static_cast<cppu::OWeakObject*>(this));
        } catch (const css::uno::Exception&) {
            throw;
        } catch (const Err& e) {
            throw css::uno::Exception(lo::Ou(e.description()), static_cast<cppu::OWeakObject*>(this));
        } catch (const std::exception& e) {
            throw css::uno::Exception(lo::Ou(e.what()), static_cast<cppu::OWeakObject*>(this));
        } catch (...) {
            throw css::uno::Exception(lo::Ou("an unknown failure"), static_cast<cppu::OWeakObject*>(this));
        }
    }

private:
    css::uno::Reference<css::uno::XComponentContext> context_;
};

css::uno::Reference<css::uno::XInterface> SAL_CALL Create(const css::uno::Reference<css::uno::XComponentContext>& context) {
    return static_cast<cppu::OWeakObject*>(new ConversionSteps(context));
}

}  // namespace

}  // namespace pw::office

// The two entry points the office's shared-library loader looks up.
extern "C" SAL_DLLPUBLIC_EXPORT void* SAL_CALL component_getFactory(const char* implementation, void*, void*) {
    if (std::strcmp(implementation, pw::office::steps::kImplementation) != 0) return nullptr;
    try {
        css::uno::Reference<css::lang::XSingleComponentFactory> factory = cppu::createSingleComponentFactory(
            pw::office::Create, pw::office::lo::Ou(pw::office::steps::kImplementation), css::uno::Sequence<rtl::OUString>());
        // The loader takes over this reference.
        factory->acquire();
        return factory.get();
    } catch (...) {
        return nullptr;
    }
}

extern "C" SAL_DLLPUBLIC_EXPORT void SAL_CALL component_getImplementationEnvironment(const char** environment, void*) {
    *environment = CPPU_CURRENT_LANGUAGE_BINDING_NAME;
}
