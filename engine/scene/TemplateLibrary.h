#pragma once

#include <functional>
#include <string>
#include <unordered_map>

namespace engine {

class SceneObject;

// Named builders ("templates"): each fills a fresh object tree from data. The same template can
// be made any number of times through Scene::Instantiate.
class TemplateLibrary {
 public:
  using Builder = std::function<void(SceneObject& root)>;

  void Add(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
  bool Has(const std::string& name) const { return builders_.count(name) != 0; }
  const Builder* Find(const std::string& name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
  }

 private:
  std::unordered_map<std::string, Builder> builders_;
};

}  // namespace engine
