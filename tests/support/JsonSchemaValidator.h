// A validator for the subset of JSON Schema the schemas of docs/ use (docs/document.schema.json,
// docs/preflight.schema.json).
#pragma once

#include <algorithm>
#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace testsupport {

// Validates against the keywords the schemas of docs/ use; a keyword outside them is a fault of
// the schema, reported like a failed check.
class SchemaValidator {
 public:
  // Keeps its own copy of the schema (or takes a temporary's).
  explicit SchemaValidator(nlohmann::json root) : root_(std::move(root)) {}

  // The faults found, each "path: what"; empty when the value is valid.
  std::vector<std::string> validate(const nlohmann::json& value) {
    // Drops faults from an earlier call; each call starts at the root with path $.
    faults_.clear();
    check(value, root_, "$");
    return faults_;
  }

 private:
  void fault(const std::string& path, const std::string& what) { faults_.push_back(path + ": " + what); }

  // A type name outside these seven matches nothing.
  static bool hasType(const nlohmann::json& value, const std::string& type) {
    if (type == "null") return value.is_null();
    if (type == "boolean") return value.is_boolean();
    if (type == "string") return value.is_string();
    if (type == "array") return value.is_array();
    if (type == "object") return value.is_object();
    if (type == "number") return value.is_number();
    // A float with no fractional part counts as an integer: 3.0 passes, 3.5 does not.
    if (type == "integer")
      return value.is_number_integer() ||
             (value.is_number_float() &&
              value.get<double>() == static_cast<double>(static_cast<int64_t>(value.get<double>())));
    return false;
  }

  static size_t characters(const std::string& text) {
    size_t count = 0;
    // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "é" is two bytes and one
    // character.
    for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return count;
  }

  // True when the value passes; its faults are not kept (an alternative of anyOf that failed).
  bool passes(const nlohmann::json& value, const nlohmann::json& schema, const std::string& path) {
    // Moves the outer faults aside and puts them back afterwards, so a failed alternative adds
    // nothing and faults found earlier survive.
    const std::vector<std::string> kept = std::move(faults_);
    faults_.clear();
    check(value, schema, path);
    const bool passed = faults_.empty();
    faults_ = kept;
    return passed;
  }

  void check(const nlohmann::json& value, const nlohmann::json& schema, const std::string& path) {
    static const std::set<std::string> kKnown = {
        "$schema", "title",    "description", "$defs",      "$ref",      "type",
        "enum",    "minimum",  "maximum",     "minLength",  "maxLength", "pattern",
        "items",   "minItems", "maxItems",    "properties", "required",  "additionalProperties",
        "anyOf",   "const"};
    // An unknown keyword is reported, yet the known keywords are still checked.
    for (auto keyword = schema.begin(); keyword != schema.end(); ++keyword)
      if (!kKnown.count(keyword.key())) fault(path, "the schema uses the unsupported keyword " + keyword.key());
    if (schema.contains("$ref")) {
      const std::string reference = schema["$ref"];
      const std::string prefix = "#/$defs/";
      // Only local references into the root's $defs resolve; the target is looked up in root_, not
      // in the current subschema, and the keywords beside $ref still apply afterwards.
      if (reference.rfind(prefix, 0) != 0 || !root_["$defs"].contains(reference.substr(prefix.size())))
        return fault(path, "the schema refers to nothing at " + reference);
      check(value, root_["$defs"][reference.substr(prefix.size())], path);
    }
    if (schema.contains("anyOf")) {
      bool any = false;
      // Stops trying alternatives after the first one that passes.
      for (const nlohmann::json& option : schema["anyOf"]) any = any || passes(value, option, path);
      if (!any) fault(path, "matches none of the allowed forms");
    }
    if (schema.contains("type")) {
      const nlohmann::json& types = schema["type"];
      bool matched = false;
      if (types.is_string()) matched = hasType(value, types);
      for (const nlohmann::json& type : types.is_array() ? types : nlohmann::json::array())
        matched = matched || hasType(value, type);
      // A type mismatch returns at once, so enum, const and range checks add no further faults for
      // that value.
      if (!matched) return fault(path, "must be of type " + types.dump());
    }
    if (schema.contains("enum") &&
        std::find(schema["enum"].begin(), schema["enum"].end(), value) == schema["enum"].end())
      fault(path, "must be one of " + schema["enum"].dump());
    if (schema.contains("const") && value != schema["const"]) fault(path, "must be " + schema["const"].dump());
    if (value.is_number()) {
      if (schema.contains("minimum") && value.get<double>() < schema["minimum"].get<double>())
        fault(path, "must be at least " + schema["minimum"].dump());
      if (schema.contains("maximum") && value.get<double>() > schema["maximum"].get<double>())
        fault(path, "must be at most " + schema["maximum"].dump());
    }
    if (value.is_string()) {
      const size_t length = characters(value.get<std::string>());
      if (schema.contains("minLength") && length < schema["minLength"].get<size_t>()) fault(path, "too short");
      if (schema.contains("maxLength") && length > schema["maxLength"].get<size_t>()) fault(path, "too long");
      // regex_search matches anywhere in the string unless the pattern anchors itself with ^ and
      // $; the regex is compiled on every check.
      if (schema.contains("pattern") &&
          !std::regex_search(value.get<std::string>(), std::regex(schema["pattern"].get<std::string>())))
        fault(path, "does not match " + schema["pattern"].dump());
    }
    if (value.is_array()) {
      if (schema.contains("minItems") && value.size() < schema["minItems"].get<size_t>())
        fault(path, "too few elements");
      if (schema.contains("maxItems") && value.size() > schema["maxItems"].get<size_t>())
        fault(path, "too many elements");
      // Every element is checked against the one items schema, with a path like $.list[2].
      if (schema.contains("items"))
        for (size_t i = 0; i < value.size(); ++i)
          check(value[i], schema["items"], path + "[" + std::to_string(i) + "]");
    }
    if (value.is_object()) {
      // Names in required must be present, whether or not properties lists them.
      for (const nlohmann::json& required : schema.value("required", nlohmann::json::array()))
        if (!value.contains(required.get<std::string>())) fault(path, "lacks " + required.get<std::string>());
      const nlohmann::json properties = schema.value("properties", nlohmann::json::object());
      for (auto member = value.begin(); member != value.end(); ++member) {
        const std::string at = path + "." + member.key();
        if (properties.contains(member.key())) {
          check(member.value(), properties[member.key()], at);
        } else if (schema.contains("additionalProperties")) {
          const nlohmann::json& additional = schema["additionalProperties"];
          if (additional.is_boolean() && !additional.get<bool>())
            fault(at, "is no member of this object");
          else if (additional.is_object())
            check(member.value(), additional, at);
        }
      }
    }
  }

  const nlohmann::json root_;
  std::vector<std::string> faults_;
};

}  // namespace testsupport
