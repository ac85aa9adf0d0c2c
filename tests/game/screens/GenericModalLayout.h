#pragma once
// A small layout for the game's message box ("tvk_ui_modal_GenericModal.json"): its title and
// message labels and its three buttons, each with its label.

namespace screentest {

inline const char* const kGenericModalLayout = R"({"view":{"children":[
    {"class":"label","name":"titleLabel","text":"-"},
    {"class":"label","name":"label_description","text":"-"},
    {"class":"label","name":"label_description_long","text":"-"},
    {"class":"image","name":"center_btn_locked","image":"tile.png"},
    {"class":"button","name":"ok_left_btn","image":"tile.png","left":0,"top":0,"width":8,"height":8,"children":[
        {"class":"label","name":"label_ok2","text":"-"}]},
    {"class":"button","name":"ok_center_btn","image":"tile.png","left":20,"top":0,"width":8,"height":8,"children":[
        {"class":"label","name":"center_label_ok2","text":"-"}]},
    {"class":"button","name":"cancel_right_button","image":"tile.png","left":40,"top":0,"width":8,"height":8,"children":[
        {"class":"label","name":"label_cancel1","text":"-"}]}]}})";

}  // namespace screentest
