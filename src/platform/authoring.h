#pragma once
// Authored fields: what content may set on a component type, declared once in the type's own file
//
//   SOIREE_AUTHORED(MeshRenderer,
//       Choice("shape", &MeshRenderer::shape, kMeshShapeNames), Field("size", &MeshRenderer::size,
//       NotNegative), Field("color", &MeshRenderer::color));
//
// The one declaration feeds the content reader (each field checks its value and names the
// problem), references to other objects by scene path (resolved once the whole scene is built),
// and the object dump (every field, plus read-only state declared with Shown). Content adds a
// component by its type name; a new component type therefore needs only its own files and the
// content that uses it.
//
// Value kinds by member type: float and int (finite, whole, with checks such as Positive), bool,
// std::string, Vector2 and Vector3 (arrays of numbers, checks apply to each), Quaternion (Euler
// degrees), Color ("#RRGGBBAA"), enumerations (Choice with a name table), Ref<GameObject>,
// Ref<Transform> and Ref<component> (a scene path), Template (a template's name), std::vector of
// any of these (an array), and named assets through Property setters (AssetProperty).
//
// The registry is filled before main by the static registrars the macro defines; it is read-only
// afterwards. Main thread only.
//
// The JSON type is only declared here: reading and showing values goes through functions of
// authoring.cpp, so a file that declares fields does not compile the JSON library. A file that
// builds JSON values itself (a Shown function returning AuthoredJson) includes
// platform/authored_json.h.
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/color.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/type_name.h"

namespace soiree {

using AuthoredJson = nlohmann::json;

// What a field needs beyond its own value while content is read: later resolution of scene paths
// and named assets (templates, animator graphs).
class AuthoringContext {
public:
    // Resolves `target` (nullptr when the path names nothing) once the whole tree is built;
    // returns "" or the problem.
    using Resolver = std::function<std::string(GameObject* target)>;

    virtual ~AuthoringContext() = default;
    virtual void Defer(std::string path, Resolver resolve) = 0;
    // The asset of `type` named `name`, or null.
    virtual std::shared_ptr<const void> FindAsset(std::type_index type, std::string_view name) const = 0;

    template <class T>
    std::shared_ptr<const T> Asset(std::string_view name) const {
        return std::static_pointer_cast<const T>(FindAsset(typeid(T), name));
    }
};

struct AuthoredField {
    std::string name;
    // Sets the field from `value`; returns "" or the problem ("must be positive (got -1)").
    // Empty for read-only state.
    std::function<std::string(Component&, const AuthoredJson&, AuthoringContext&)> read;
    // Writes the current value into `out`.
    std::function<void(const Component&, AuthoredJson& out)> show;
};

struct AuthoredType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Component&(GameObject&)> add;
    std::vector<AuthoredField> fields;

    const AuthoredField* FindField(std::string_view fieldName) const;
    // Names of the fields content may set, comma-separated (for error messages).
    std::string FieldNames() const;
};

namespace Authoring {
// Adds a type; a second type of the same name is a programming error, reported and fatal.
bool Register(AuthoredType type);
const AuthoredType* FindType(std::string_view name);
const AuthoredType* FindType(std::type_index type);
// Every registered type name, sorted.
std::vector<std::string> TypeNames();
}  // namespace Authoring

// A component's authored and shown state, {"field": value, ...}; null when its type is not authored.
AuthoredJson DumpComponent(const Component& component);

namespace authored {

// A check on numbers (and on each number of a vector).
struct NumberCheck {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minExclusive = false;
};
inline constexpr NumberCheck Positive{0.0, std::numeric_limits<double>::infinity(), true};
inline constexpr NumberCheck NotNegative{0.0, std::numeric_limits<double>::infinity(), false};
constexpr NumberCheck Between(double min, double max) {
    return {min, max, false};
}
constexpr NumberCheck PositiveUpTo(double max) {
    return {0.0, max, true};
}

// Largest size of a body, an agent or a navigation area, metres: far beyond any room, and far below
// the sizes at which the physics and navigation arithmetic overflows to infinity and NaN.
inline constexpr double kMaxBodySize = 1000.0;

// Problem text of a number outside `check`, or "".
std::string CheckNumber(double number, const NumberCheck& check);
// How a bad value appears after "got": scalars as written, containers by kind.
std::string ValueText(const AuthoredJson& value);
// "must be <what> (got <value>)".
std::string MustBe(std::string_view what, const AuthoredJson& value);
// The text `value` holds, or nullptr when it is no text.
const std::string* TextOf(const AuthoredJson& value);
bool IsNull(const AuthoredJson& value);
// The number of elements of an array; returns "" or the problem.
std::string ReadArraySize(const AuthoredJson& value, size_t& size);
const AuthoredJson& ElementAt(const AuthoredJson& array, size_t index);
// Reads an array of `count` numbers into `numbers`; returns "" or the problem.
std::string ReadNumbers(const AuthoredJson& value, float* numbers, size_t count, const NumberCheck& check);
// "[index]: problem", for a bad element of an array.
std::string ElementProblem(size_t index, const std::string& problem);
// Makes `out` an empty array; AppendElement adds a null element and returns it.
void ShowEmptyArray(AuthoredJson& out);
AuthoredJson& AppendElement(AuthoredJson& array);

// ---- value kinds ----

// How a member type is read from content (Read: "" or the problem) and shown in the dump (Show).
template <class V>
struct Kind;

template <>
struct Kind<float> {
    static std::string Read(const AuthoredJson& value, float& out, const NumberCheck& check,
                            AuthoringContext&);
    static void Show(float value, AuthoredJson& out);
};
template <>
struct Kind<int> {
    static std::string Read(const AuthoredJson& value, int& out, const NumberCheck& check, AuthoringContext&);
    static void Show(int value, AuthoredJson& out);
};
template <>
struct Kind<bool> {
    static std::string Read(const AuthoredJson& value, bool& out, const NumberCheck&, AuthoringContext&);
    static void Show(bool value, AuthoredJson& out);
};
template <>
struct Kind<std::string> {
    static std::string Read(const AuthoredJson& value, std::string& out, const NumberCheck&,
                            AuthoringContext&);
    static void Show(std::string_view value, AuthoredJson& out);
};
template <>
struct Kind<Vector2> {
    static std::string Read(const AuthoredJson& value, Vector2& out, const NumberCheck& check,
                            AuthoringContext&);
    static void Show(const Vector2& value, AuthoredJson& out);
};
template <>
struct Kind<Vector3> {
    static std::string Read(const AuthoredJson& value, Vector3& out, const NumberCheck& check,
                            AuthoringContext&);
    static void Show(const Vector3& value, AuthoredJson& out);
};
template <>
struct Kind<Color> {
    static std::string Read(const AuthoredJson& value, Color& out, const NumberCheck&, AuthoringContext&);
    static void Show(const Color& value, AuthoredJson& out);
};
template <>
struct Kind<Template> {
    static std::string Read(const AuthoredJson& value, Template& out, const NumberCheck&,
                            AuthoringContext& context);
    static void Show(const Template& value, AuthoredJson& out);
};
// Arrays of any kind: each element read as its kind; an element's references resolve into the
// array, whose elements keep their places once read.
template <class V>
struct Kind<std::vector<V>> {
    static std::string Read(const AuthoredJson& value, std::vector<V>& out, const NumberCheck& check,
                            AuthoringContext& context) {
        size_t size = 0;
        if (std::string problem = ReadArraySize(value, size); !problem.empty())
            return problem;
        out.assign(size, V{});
        for (size_t index = 0; index < size; ++index) {
            std::string problem = Kind<V>::Read(ElementAt(value, index), out[index], check, context);
            if (!problem.empty())
                return ElementProblem(index, problem);
        }
        return {};
    }
    static void Show(const std::vector<V>& value, AuthoredJson& out) {
        ShowEmptyArray(out);
        for (const V& element : value) Kind<V>::Show(element, AppendElement(out));
    }
};

// The object a reference names: the object itself, its transform, or its first component of T.
template <class T>
T* ReferredTo(GameObject& object) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return &object;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return &object.transform();
    } else {
        return object.GetComponent<T>();
    }
}
std::string ReferenceProblem(const std::string& path, bool objectFound, std::string_view componentType);
void ShowReference(const GameObject* object, AuthoredJson& out);

template <class T>
struct Kind<Ref<T>> {
    static std::string Read(const AuthoredJson& value, Ref<T>& out, const NumberCheck&,
                            AuthoringContext& context) {
        if (IsNull(value)) {
            out.Reset();
            return {};
        }
        const std::string* text = TextOf(value);
        if (text == nullptr)
            return MustBe("a scene path", value);
        const std::string path = *text;
        Ref<T>* target = &out;
        context.Defer(path, [target, path](GameObject* object) -> std::string {
            T* found = object != nullptr ? ReferredTo<T>(*object) : nullptr;
            if (found == nullptr)
                return ReferenceProblem(path, object != nullptr, TypeName<T>());
            *target = Ref<T>(found);
            return {};
        });
        return {};
    }
    static void Show(const Ref<T>& value, AuthoredJson& out) {
        if constexpr (std::is_same_v<T, GameObject>) {
            ShowReference(value.Get(), out);
        } else {
            ShowReference(value ? &value->gameObject() : nullptr, out);
        }
    }
};

// Reads a value of kind V with the checks given (none, or one NumberCheck).
template <class V, class... Checks>
std::string ReadValue(const AuthoredJson& value, V& out, AuthoringContext& context, Checks... checks) {
    static_assert(sizeof...(Checks) <= 1, "one number check per field");
    NumberCheck check;
    ((check = checks), ...);
    return Kind<V>::Read(value, out, check, context);
}

// ---- field builders ----

// A public data member.
template <class T, class V, class... Checks>
AuthoredField Field(std::string name, V T::*member, Checks... checks) {
    return {std::move(name),
            [member, checks...](Component& component, const AuthoredJson& value, AuthoringContext& context) {
                return ReadValue(value, static_cast<T&>(component).*member, context, checks...);
            },
            [member](const Component& component, AuthoredJson& out) {
                Kind<V>::Show(static_cast<const T&>(component).*member, out);
            }};
}

// A value read and written through a getter and a setter.
template <class T, class Get, class V, class... Checks>
AuthoredField Property(std::string name, Get (T::*getter)() const, void (T::*setter)(V), Checks... checks) {
    using Value = std::remove_cvref_t<V>;
    return {std::move(name),
            [setter, checks...](Component& component, const AuthoredJson& value, AuthoringContext& context) {
                Value read{};
                std::string problem = ReadValue(value, read, context, checks...);
                if (problem.empty())
                    (static_cast<T&>(component).*setter)(read);
                return problem;
            },
            [getter](const Component& component, AuthoredJson& out) {
                Kind<Value>::Show((static_cast<const T&>(component).*getter)(), out);
            }};
}

// A named asset of type A given to a setter taking std::shared_ptr<const A>; shown by `nameOf`.
template <class A, class T, class P>
AuthoredField AssetProperty(std::string name, void (T::*setter)(P), std::string (*nameOf)(const T&)) {
    return {
        std::move(name),
        [setter](Component& component, const AuthoredJson& value, AuthoringContext& context) -> std::string {
            const std::string* text = TextOf(value);
            if (text == nullptr)
                return MustBe("a name", value);
            std::shared_ptr<const A> asset = context.Asset<A>(*text);
            if (!asset)
                return "nothing named " + ValueText(value);
            (static_cast<T&>(component).*setter)(std::move(asset));
            return {};
        },
        [nameOf](const Component& component, AuthoredJson& out) {
            Kind<std::string>::Show(nameOf(static_cast<const T&>(component)), out);
        }};
}

template <class E>
struct ChoiceName {
    const char* name;
    E value;
};

// An enumeration chosen by name from `names`.
template <class T, class E, size_t N>
AuthoredField Choice(std::string name, E T::*member, const ChoiceName<E> (&names)[N]) {
    static_assert(std::is_enum_v<E>);
    const std::vector<ChoiceName<E>> table(std::begin(names), std::end(names));
    return {
        std::move(name),
        [member, table](Component& component, const AuthoredJson& value, AuthoringContext&) -> std::string {
            const std::string* text = TextOf(value);
            std::string known;
            for (const ChoiceName<E>& choice : table) {
                if (text != nullptr && *text == choice.name) {
                    static_cast<T&>(component).*member = choice.value;
                    return {};
                }
                known += (known.empty() ? "" : ", ") + std::string(choice.name);
            }
            return MustBe("one of " + known, value);
        },
        [member, table](const Component& component, AuthoredJson& out) {
            const E current = static_cast<const T&>(component).*member;
            for (const ChoiceName<E>& choice : table) {
                if (choice.value == current) {
                    Kind<std::string>::Show(choice.name, out);
                    return;
                }
            }
            Kind<int>::Show(static_cast<int>(current), out);
        }};
}

// Read-only state for the dump: a const member function, a data member the code sets, or a
// function of the component.
template <class T, class R>
AuthoredField Shown(std::string name, R (T::*getter)() const) {
    return {std::move(name), nullptr, [getter](const Component& component, AuthoredJson& out) {
                Kind<std::remove_cvref_t<R>>::Show((static_cast<const T&>(component).*getter)(), out);
            }};
}
template <class T, class V>
requires(!std::is_function_v<V>) AuthoredField Shown(std::string name, V T::*member) {
    return {std::move(name), nullptr, [member](const Component& component, AuthoredJson& out) {
                Kind<V>::Show(static_cast<const T&>(component).*member, out);
            }};
}
// `describe` builds the JSON itself, so its file includes platform/authored_json.h.
template <class T>
AuthoredField Shown(std::string name, AuthoredJson (*describe)(const T&)) {
    return {std::move(name), nullptr, [describe](const Component& component, AuthoredJson& out) {
                out = describe(static_cast<const T&>(component));
            }};
}

// Registers T under `name` with its fields.
template <class T>
bool Declare(const char* name, std::vector<AuthoredField> fields) {
    static_assert(std::is_base_of_v<Component, T>, "authored types are components");
    return Authoring::Register({name, typeid(T),
                                [](GameObject& object) -> Component& { return object.AddComponent<T>(); },
                                std::move(fields)});
}

}  // namespace authored
}  // namespace soiree

// Declares the authored fields of component type `Type` (a class of namespace soiree); use once,
// at namespace scope inside namespace soiree, in the type's own .cpp file.
#define SOIREE_AUTHORED(Type, ...)                                                              \
    namespace {                                                                                 \
    [[maybe_unused]] const bool kAuthored##Type = ::soiree::authored::Declare<Type>(#Type, [] { \
        using namespace ::soiree::authored;                                                     \
        return std::vector<::soiree::AuthoredField>{__VA_ARGS__};                               \
    }());                                                                                       \
    }
