#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"

namespace stackhive {

// The profile screen: the avatar buttons with their selection outlines, the name field, and the close
// button that commits both to the run's profile and the save file. The menu shows the result through
// `nameTxt` and `avatarImg`.
class ProfileManager : public hive::Component {
 public:
  // The most characters (code points) a name may have.
  static constexpr int kNameLimit = 16;

  hive::Ref<hive::GameObject> profileParent;
  hive::Ref<hive::Text> nameTxt;
  hive::Ref<hive::Image> avatarImg;
  hive::Ref<hive::Image> myAvatar;
  // One button per avatar, in avatar order; each one's first child is its selection outline.
  std::vector<hive::Ref<hive::Image>> buttonImages;
  std::vector<std::shared_ptr<const hive::SpriteData>> playerIcons;
  hive::Ref<hive::InputField> nameField;
  int avatarNum = 0;
  std::string userName;

  void Start() override;

  void OnClickAvatarBtn(int num);
  void OnClickCloseBtn();
  void SetProfileData(int num, const std::string& user);

 private:
  hive::Routine ShowStoredProfile();
  void HideOutlines();
};

}  // namespace stackhive
