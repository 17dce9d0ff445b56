#pragma once

// The file names of every picture the program shows: those of the program folder's "images"
// (GetImagesDir) and those compiled in under ":/images/". resources/images.table says how each
// is drawn and at what size.

namespace NmResources {

inline constexpr const char* kImageNames[] = {
    "common_sound.png", "common_soundoff.png", "common_micro.png", "common_microoff.png",
    "ctrl_play.png", "ctrl_pause.png", "ctrl_stop.png", "ctrl_prevprgp.png", "ctrl_nextprgp.png",
    "ctrl_seek2begin.png", "ctrl_seek2end.png", "ctrl_prgpbegin.png", "ctrl_prgpend.png",
    "ctrl_prevsent.png", "ctrl_nextsent.png",
    "main_lib.png", "main_open.png", "main_extn.png", "main_lstn.png", "main_modify.png",
    "main_home.png", "main_help.png", "main_about.png",
    "list_lib.png", "list_libopen.png", "list_book.png", "list_bookopen.png",
    "create_DVD.png", "create_vobsub.png", "create_sing2subs.png", "create_group2subs.png",
    "create_update.png",
    "platform.png", "banner.png",
    "modi_main_undo.png", "modi_main_redo.png", "modi_main_reload.png", "modi_main_save.png",
    "modi_bttn_play500before.png", "modi_bttn_playfirst500.png", "modi_bttn_playlast500.png",
    "modi_bttn_play500after.png", "modi_bttn_play2end.png", "modi_bttn_addsel.png",
    "modi_bttn_delsel.png", "modi_bttn_begin_decr.png", "modi_bttn_begin_incr.png",
    "modi_bttn_end_decr.png", "modi_bttn_end_incr.png",
    "modi_prgp_play2s.png", "modi_prgp_play5s.png", "modi_prgp_play10s.png",
    "modi_prgp_play2end.png", "modi_prgp_first.png", "modi_prgp_last.png", "modi_prgp_decr.png",
    "modi_prgp_incr.png", "modi_prgp_autoprgp.png", "modi_prgp_add.png", "modi_prgp_del.png",
    "modi_point.png", "modi_edit.png", "modi_connect.png", "modi_addbefore.png",
    "modi_addafter.png", "modi_deldiag.png", "modi_del_conn.png", "modi_refresh.png",
    "modi_auto_refresh.png",
};

inline constexpr const char* kResourceImageNames[] = {
    ":/images/background.png", ":/images/watermark1.png", ":/images/watermark2.png",
    ":/images/logo1.png", ":/images/logo2.png", ":/images/logo3.png",
};

}  // namespace NmResources
