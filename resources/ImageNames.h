/*
 * Lists every picture file name as a compile-time constant, in two groups. The bare file names of
 * the images folder are collected in kImageNames, and the full Qt resource paths of the
 * compiled-in pictures in kResourceImageNames. Being inline constexpr, each constant is one object
 * across every file that includes this header, and the arrays hold pointers to those objects. A
 * new picture needs both its constant and an entry in the matching array.
 */
#pragma once

// The file names of every picture the program shows: those of the program folder's "images"
// (GetImagesDir) and those compiled in under ":/images/". resources/images.table says how each
// is drawn and at what size.

namespace NmResources {

// The program names a picture by one of these constants, never by a string of its own: a
// mistyped name does not compile, and each constant stands in kImageNames, which the images
// test checks against images.table and the rendered files.
inline constexpr char kImage_CommonSound[] = "common_sound.png";
// Each string is a bare file name; the caller joins it to the images folder, as the about dialog
// does with GetImagesDir() + kImage_Platform.
inline constexpr char kImage_CommonSoundoff[] = "common_soundoff.png";
inline constexpr char kImage_CommonMicro[] = "common_micro.png";
inline constexpr char kImage_CommonMicrooff[] = "common_microoff.png";
// Each constant's name repeats its file name in mixed case without ".png", so the constant for a
// file can be found from the file's name.
inline constexpr char kImage_CtrlPlay[] = "ctrl_play.png";
inline constexpr char kImage_CtrlPause[] = "ctrl_pause.png";
inline constexpr char kImage_CtrlStop[] = "ctrl_stop.png";
inline constexpr char kImage_CtrlPrevprgp[] = "ctrl_prevprgp.png";
inline constexpr char kImage_CtrlNextprgp[] = "ctrl_nextprgp.png";
inline constexpr char kImage_CtrlSeek2begin[] = "ctrl_seek2begin.png";
inline constexpr char kImage_CtrlSeek2end[] = "ctrl_seek2end.png";
inline constexpr char kImage_CtrlPrgpbegin[] = "ctrl_prgpbegin.png";
inline constexpr char kImage_CtrlPrgpend[] = "ctrl_prgpend.png";
inline constexpr char kImage_CtrlPrevsent[] = "ctrl_prevsent.png";
inline constexpr char kImage_CtrlNextsent[] = "ctrl_nextsent.png";
inline constexpr char kImage_MainLib[] = "main_lib.png";
inline constexpr char kImage_MainOpen[] = "main_open.png";
inline constexpr char kImage_MainExtn[] = "main_extn.png";
inline constexpr char kImage_MainLstn[] = "main_lstn.png";
inline constexpr char kImage_MainModify[] = "main_modify.png";
inline constexpr char kImage_MainHome[] = "main_home.png";
inline constexpr char kImage_MainHelp[] = "main_help.png";
inline constexpr char kImage_MainAbout[] = "main_about.png";
inline constexpr char kImage_ListLib[] = "list_lib.png";
inline constexpr char kImage_ListLibopen[] = "list_libopen.png";
inline constexpr char kImage_ListBook[] = "list_book.png";
inline constexpr char kImage_ListBookopen[] = "list_bookopen.png";
// The only name with capitals; on a case-sensitive file system the file must be spelt the same
// way.
inline constexpr char kImage_CreateDVD[] = "create_DVD.png";
inline constexpr char kImage_CreateVobsub[] = "create_vobsub.png";
inline constexpr char kImage_CreateSing2subs[] = "create_sing2subs.png";
inline constexpr char kImage_CreateGroup2subs[] = "create_group2subs.png";
inline constexpr char kImage_CreateUpdate[] = "create_update.png";
// Shown by the about dialog, scaled to 128 by 128 pixels.
inline constexpr char kImage_Platform[] = "platform.png";
inline constexpr char kImage_Banner[] = "banner.png";
inline constexpr char kImage_ModiMainUndo[] = "modi_main_undo.png";
inline constexpr char kImage_ModiMainRedo[] = "modi_main_redo.png";
inline constexpr char kImage_ModiMainReload[] = "modi_main_reload.png";
inline constexpr char kImage_ModiMainSave[] = "modi_main_save.png";
inline constexpr char kImage_ModiBttnPlay500before[] = "modi_bttn_play500before.png";
inline constexpr char kImage_ModiBttnPlayfirst500[] = "modi_bttn_playfirst500.png";
inline constexpr char kImage_ModiBttnPlaylast500[] = "modi_bttn_playlast500.png";
inline constexpr char kImage_ModiBttnPlay500after[] = "modi_bttn_play500after.png";
inline constexpr char kImage_ModiBttnPlay2end[] = "modi_bttn_play2end.png";
inline constexpr char kImage_ModiBttnAddsel[] = "modi_bttn_addsel.png";
inline constexpr char kImage_ModiBttnDelsel[] = "modi_bttn_delsel.png";
inline constexpr char kImage_ModiBttnBeginDecr[] = "modi_bttn_begin_decr.png";
inline constexpr char kImage_ModiBttnBeginIncr[] = "modi_bttn_begin_incr.png";
inline constexpr char kImage_ModiBttnEndDecr[] = "modi_bttn_end_decr.png";
inline constexpr char kImage_ModiBttnEndIncr[] = "modi_bttn_end_incr.png";
inline constexpr char kImage_ModiPrgpPlay2s[] = "modi_prgp_play2s.png";
inline constexpr char kImage_ModiPrgpPlay5s[] = "modi_prgp_play5s.png";
inline constexpr char kImage_ModiPrgpPlay10s[] = "modi_prgp_play10s.png";
inline constexpr char kImage_ModiPrgpPlay2end[] = "modi_prgp_play2end.png";
inline constexpr char kImage_ModiPrgpFirst[] = "modi_prgp_first.png";
inline constexpr char kImage_ModiPrgpLast[] = "modi_prgp_last.png";
inline constexpr char kImage_ModiPrgpDecr[] = "modi_prgp_decr.png";
inline constexpr char kImage_ModiPrgpIncr[] = "modi_prgp_incr.png";
inline constexpr char kImage_ModiPrgpAutoprgp[] = "modi_prgp_autoprgp.png";
inline constexpr char kImage_ModiPrgpAdd[] = "modi_prgp_add.png";
inline constexpr char kImage_ModiPrgpDel[] = "modi_prgp_del.png";
inline constexpr char kImage_ModiPoint[] = "modi_point.png";
inline constexpr char kImage_ModiEdit[] = "modi_edit.png";
inline constexpr char kImage_ModiConnect[] = "modi_connect.png";
inline constexpr char kImage_ModiAddbefore[] = "modi_addbefore.png";
inline constexpr char kImage_ModiAddafter[] = "modi_addafter.png";
inline constexpr char kImage_ModiDeldiag[] = "modi_deldiag.png";
inline constexpr char kImage_ModiDelConn[] = "modi_del_conn.png";
inline constexpr char kImage_ModiRefresh[] = "modi_refresh.png";
inline constexpr char kImage_ModiAutoRefresh[] = "modi_auto_refresh.png";

// Iterating over this array visits every file name of the images folder once, in the order
// declared above; std::size(kImageNames) gives their count.
inline constexpr const char* kImageNames[] = {
    kImage_CommonSound,
    kImage_CommonSoundoff,
    kImage_CommonMicro,
    kImage_CommonMicrooff,
    kImage_CtrlPlay,
    kImage_CtrlPause,
    kImage_CtrlStop,
    kImage_CtrlPrevprgp,
    kImage_CtrlNextprgp,
    kImage_CtrlSeek2begin,
    kImage_CtrlSeek2end,
    kImage_CtrlPrgpbegin,
    kImage_CtrlPrgpend,
    kImage_CtrlPrevsent,
    kImage_CtrlNextsent,
    kImage_MainLib,
    kImage_MainOpen,
    kImage_MainExtn,
    kImage_MainLstn,
    kImage_MainModify,
    kImage_MainHome,
    kImage_MainHelp,
    kImage_MainAbout,
    kImage_ListLib,
    kImage_ListLibopen,
    kImage_ListBook,
    kImage_ListBookopen,
    kImage_CreateDVD,
    kImage_CreateVobsub,
    kImage_CreateSing2subs,
    kImage_CreateGroup2subs,
    kImage_CreateUpdate,
    kImage_Platform,
    kImage_Banner,
    kImage_ModiMainUndo,
    kImage_ModiMainRedo,
    kImage_ModiMainReload,
    kImage_ModiMainSave,
    kImage_ModiBttnPlay500before,
    kImage_ModiBttnPlayfirst500,
    kImage_ModiBttnPlaylast500,
    kImage_ModiBttnPlay500after,
    kImage_ModiBttnPlay2end,
    kImage_ModiBttnAddsel,
    kImage_ModiBttnDelsel,
    kImage_ModiBttnBeginDecr,
    kImage_ModiBttnBeginIncr,
    kImage_ModiBttnEndDecr,
    kImage_ModiBttnEndIncr,
    kImage_ModiPrgpPlay2s,
    kImage_ModiPrgpPlay5s,
    kImage_ModiPrgpPlay10s,
    kImage_ModiPrgpPlay2end,
    kImage_ModiPrgpFirst,
    kImage_ModiPrgpLast,
    kImage_ModiPrgpDecr,
    kImage_ModiPrgpIncr,
    kImage_ModiPrgpAutoprgp,
    kImage_ModiPrgpAdd,
    kImage_ModiPrgpDel,
    kImage_ModiPoint,
    kImage_ModiEdit,
    kImage_ModiConnect,
    kImage_ModiAddbefore,
    kImage_ModiAddafter,
    kImage_ModiDeldiag,
    kImage_ModiDelConn,
    kImage_ModiRefresh,
    kImage_ModiAutoRefresh,
};

// Compiled into the program, under ":/images/".
inline constexpr char kImage_CompiledBackground[] = ":/images/background.png";
// These strings already carry the ":/images/" resource prefix, so they are opened as they stand,
// not joined to a folder.
inline constexpr char kImage_CompiledWatermark1[] = ":/images/watermark1.png";
inline constexpr char kImage_CompiledWatermark2[] = ":/images/watermark2.png";
// The conclusion of a run that did not make every material cleanly.
inline constexpr char kImage_CompiledWatermark3[] = ":/images/watermark3.png";
inline constexpr char kImage_CompiledLogo1[] = ":/images/logo1.png";
inline constexpr char kImage_CompiledLogo2[] = ":/images/logo2.png";
inline constexpr char kImage_CompiledLogo3[] = ":/images/logo3.png";

// Kept apart from kImageNames because these are resource paths, not file names of the images
// folder.
inline constexpr const char* kResourceImageNames[] = {
    kImage_CompiledBackground, kImage_CompiledWatermark1, kImage_CompiledWatermark2, kImage_CompiledWatermark3,
    kImage_CompiledLogo1,      kImage_CompiledLogo2,      kImage_CompiledLogo3,
};

} // namespace NmResources
