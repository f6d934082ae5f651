#include "ui/run/pages/page_msg_box.h"

#include <utility>

#include "data/language_table.h"
#include "engine/assets.h"
#include "engine/canvas.h"
#include "ui/run/common_panel.h"
#include "ui/run/pages/page_widgets.h"

namespace dungeon {

namespace {

// Without a common panel the box gets a screen layer of its own, above the pages.
eng::Node* OwnLayer() {
  auto layer = eng::Node::Create("MsgBoxLayer");
  layer->AddComponent<eng::Canvas>()->sortOrder = 50;
  layer->AddComponent<eng::CanvasScaler>();
  layer->AddComponent<eng::GraphicRaycaster>();
  return eng::CurrentScene().Add(layer);
}

}  // namespace

PageMsgBox* PageMsgBox::Shared() {
  // The node reference tells whether the box still exists, even when it was never opened (a box
  // never awoken gets no OnDestroy).
  if (auto node = sharedNode.lock(); shared && node && !node->IsDestroyed()) return shared;
  shared = eng::CreateComponent<PageMsgBox>(kPrefab);
  if (!shared) return nullptr;
  eng::Node& box = shared->GetNode();
  sharedNode = box.Ref();
  box.SetActive(false);
  eng::Node* panel = CommonPanel::Instance() ? &CommonPanel::Instance()->GetNode() : nullptr;
  eng::Node* parent = panel && panel->Parent() ? panel->Parent() : OwnLayer();
  box.SetParent(parent);
  box.scale = {1, 1};
  box.SetLocalPosition({0, 0});
  box.SetRectSize(panel ? panel->RectSize() : parent->RectSize());
  return shared;
}

void PageMsgBox::OnDestroy() {
  if (shared == this) shared = nullptr;
}

void PageMsgBox::OnInit() {
  Page::OnInit();
  widgets::Bound b(GetNode());
  msgTitle = b.Get<eng::Text>("msgTitle");
  msgSubTitle = b.Get<eng::Text>("msgSubTitle");
  msgContent = b.Get<eng::Text>("msgContent");
  b.Button("btn_ok", [this] { OnOK(); });
  b.Button("btn_close", [this] { OnCloseBtn(); });
  if (msgContent) contentHome = msgContent->GetNode().LocalPosition();
}

void PageMsgBox::Show(const std::string& content, SimpleCallback onOk) { Show("", "", content, std::move(onOk)); }

void PageMsgBox::ShowNotice(const std::string& content, SimpleCallback done) { ShowTitledNotice("", "", content, std::move(done)); }

void PageMsgBox::ShowTitledNotice(const std::string& title, const std::string& subTitle, const std::string& content,
                                  SimpleCallback done) {
  Show(title, subTitle, content, nullptr);
  onCloseCall = std::move(done);
}

void PageMsgBox::Show(const std::string& title, const std::string& content, SimpleCallback onOk) {
  Show(title, "", content, std::move(onOk));
}

void PageMsgBox::Show(const std::string& title, const std::string& subTitle, const std::string& content,
                      SimpleCallback onOk) {
  Open();
  widgets::SetText(msgTitle, title.empty() ? LanguageTable::GetText(kDefaultTitle) : title);
  widgets::SetText(msgSubTitle, subTitle);
  if (msgContent) msgContent->GetNode().SetLocalPosition(subTitle.empty() ? kContentWithoutSubTitle : contentHome);
  widgets::SetText(msgContent, content);
  okAction = std::move(onOk);
}

void PageMsgBox::OnOK() {
  if (!IsOpen()) return;
  // The box is done before the action runs: the action may show the box again.
  SimpleCallback action = std::exchange(okAction, nullptr);
  SimpleCallback closed = std::exchange(onCloseCall, nullptr);
  Close(true);
  if (action)
    action();
  else if (closed)
    closed();
}

void PageMsgBox::OnCloseBtn() {
  Close();
  // A close refused by the minimum display time leaves the box and its callbacks as they are.
  if (IsOpen()) return;
  okAction = nullptr;
  if (SimpleCallback closed = std::exchange(onCloseCall, nullptr)) closed();
}

}  // namespace dungeon
