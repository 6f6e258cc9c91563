// A parsed stored definition applied to a form: children made by class, properties set in order,
// handlers and fields bound by name.
#include "brisk/definition_loader.h"

#include "brisk/class_registry.h"
#include "brisk/errors.h"
#include "brisk/form.h"

#include <functional>
#include <set>

namespace brisk {

namespace {

class LoadRun {
  public:
    LoadRun(TForm& form, std::string_view resource)
        : form_(form), resource_(resource), context_{form, form.Published(), {}} {}

    void Run(const DefinitionObject& root) {
        if (!SameName(root.className, form_.ClassName()))
            Fail(root.line,
                 "the definition describes a " + root.className + ", not a " + form_.ClassName());
        Begin(form_);
        try {
            form_.SetName(root.name);
            names_.insert(root.name);
            ApplyProperties(form_, form_.Class(), root);
            for (const DefinitionObject& child : root.children)
                Create(child, form_);
            RunDeferred();
            BindFields(root.line);
        } catch (...) {
            Abandon();
            throw;
        }
        Finish();
    }

  private:
    void Create(const DefinitionObject& object, TWinControl& parent) {
        const ClassInfo* info = ClassRegistry::Find(object.className);
        if (!info) Fail(object.line, "unknown class '" + object.className + "'");
        if (!info->create) Fail(object.line, "a " + object.className + " cannot be made here");
        if (!names_.insert(object.name).second)
            Fail(object.line, "a second component named '" + object.name + "'");
        if (!object.children.empty() && info->children != StoredChildren::Held)
            Fail(object.children.front().line,
                 "a " + object.className + " cannot hold other components");

        TComponent& component = form_.Adopt(info->create(&form_));
        created_.push_back(&component);
        component.SetName(object.name);
        Begin(component);
        if (auto* control = dynamic_cast<TControl*>(&component)) control->SetParent(&parent);
        ApplyProperties(component, *info, object);
        auto* container = dynamic_cast<TWinControl*>(&component);
        for (const DefinitionObject& child : object.children)
            Create(child, *container);
    }

    void ApplyProperties(TComponent& target, const ClassInfo& info,
                         const DefinitionObject& object) {
        for (const DefinitionProperty& p : object.properties) {
            const PropertySetter* setter = ClassRegistry::FindProperty(info, p.name);
            if (!setter)
                Fail(p.line, "unknown property '" + p.name + "' of class " + object.className);
            const std::string where = object.name + "." + p.name;
            const std::size_t deferredBefore = context_.afterCreation.size();
            Guarded(p.line, where, [&] { (*setter)(target, p.value, context_); });
            // Work put off until every component exists still reports this property's line.
            for (std::size_t i = deferredBefore; i < context_.afterCreation.size(); ++i)
                deferred_.push_back({p.line, where, std::move(context_.afterCreation[i])});
            context_.afterCreation.resize(deferredBefore);
        }
    }

    void RunDeferred() {
        for (auto& d : deferred_)
            Guarded(d.line, d.where, d.work);
    }

    void BindFields(int line) {
        for (const auto& field : form_.Published().Fields()) {
            TComponent* found = form_.FindComponent(field.Name);
            if (!found)
                Fail(line, form_.ClassName() + " needs a component named '" + field.Name + "'");
            if (!field.Bind(found))
                Fail(line, "'" + field.Name + "' is a " + found->ClassName() +
                               ", which does not fit " + form_.ClassName() + "." + field.Name);
        }
    }

    template <class F> void Guarded(int line, const std::string& where, F&& work) {
        try {
            work();
        } catch (const BadValue& bad) {
            Fail(line, "bad value for " + where + ": " + bad.what);
        } catch (const DefinitionError&) {
            throw;
        } catch (const Error& e) {
            Fail(line, where + ": " + e.what());
        }
    }

    void Begin(TComponent& component) {
        DefinitionLoader::MarkLoading(component, true);
        loading_.push_back(&component);
    }

    // Loading ends for all at once; then each hears that it is loaded, children first; then the
    // windows are made (if the form has one already or is visible; else when it is shown), each in
    // its final state.
    void Finish() {
        for (TComponent* c : loading_)
            DefinitionLoader::MarkLoading(*c, false);
        for (auto it = loading_.rbegin(); it != loading_.rend(); ++it)
            DefinitionLoader::NotifyLoaded(**it);
        DefinitionLoader::MakeLoadedPeers(form_);
    }

    // A failed reading leaves nothing half built: what it made goes again (last made first), the
    // form's fields point at nothing, and the form is loading no more. The form's own properties
    // read before the failure stay as read.
    void Abandon() noexcept {
        for (const auto& field : form_.Published().Fields())
            field.Bind(nullptr);
        for (auto it = created_.rbegin(); it != created_.rend(); ++it)
            form_.DestroyOwned(**it);
        DefinitionLoader::MarkLoading(form_, false);
        DefinitionLoader::MakeLoadedPeers(form_);
    }

    [[noreturn]] void Fail(int line, const std::string& what) const {
        throw DefinitionError(resource_ + ":" + std::to_string(line) + ": " + what);
    }

    struct Deferred {
        int line;
        std::string where;
        std::function<void()> work;
    };

    TForm& form_;
    std::string resource_;
    LoadContext context_;
    std::vector<Deferred> deferred_;
    std::set<std::string, NameLess> names_;
    std::vector<TComponent*> loading_;
    std::vector<TComponent*> created_;
};

} // namespace

void DefinitionLoader::MarkLoading(TComponent& component, bool loading) {
    if (auto* control = dynamic_cast<TControl*>(&component)) control->SetLoading(loading);
}

void DefinitionLoader::NotifyLoaded(TComponent& component) {
    component.Loaded();
}

void DefinitionLoader::MakeLoadedPeers(TForm& form) {
    // A form read as visible is shown now, as if shown once reading was over: its window is made
    // with its controls' and then shown. Any other form's window is made when it is shown.
    if (form.Visible()) form.HandleNeeded();
    form.CreateChildPeers();
}

void DefinitionLoader::Load(TForm& form, const DefinitionObject& root,
                            std::string_view resourceName) {
    LoadRun(form, resourceName).Run(root);
}

} // namespace brisk
