// The product's plug-in object: its anchor in the framework.
#pragma once

namespace qen {
namespace core {
class Plugin;
}
}  // namespace qen

namespace melq {

class Plugin {
 public:
  explicit Plugin(qen::core::Plugin* corePlugin);
  virtual ~Plugin() = default;

  void onStartup();
  void onPostStartup();
  void onPreShutdown();
  void onShutdown();

  qen::core::Plugin* corePlugin() const { return corePlugin_; }

 private:
  qen::core::Plugin* corePlugin_;
};

// The product object between set-up and teardown, else null.
Plugin* productPlugin();

}  // namespace melq
