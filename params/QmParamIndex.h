#pragma once

// Catalogue positions that code outside the catalogue addresses by index. Stored states,
// snapshot recall, step input, the randomisers and the controller mapping all depend on
// them, so they must match the table built by QmMidiFX_ParamProfile (its tests check every
// constant against the identifier it is named after).
namespace QmParamIndex
{
    constexpr int numParams = 2567;

    // Global sequencer controls
    constexpr int seq_mode = 0;
    constexpr int seq_clock = 1;
    constexpr int seq_clktype = 2;
    constexpr int seq_clkstrthostsync = 3;
    constexpr int seq_midich = 4;

    // Per-snapshot shared controls, each followed by its four companions
    constexpr int seq_dir = 5;
    constexpr int seq_clkmul = 10;
    constexpr int seq_shuffle = 15;
    constexpr int seq_strt = 20;
    constexpr int seq_size = 25;
    constexpr int seq_velo = 30;
    constexpr int seq_gate = 35;
    constexpr int seq_acc = 40;
    constexpr int seq_reset = 45;
    constexpr int darkseq_dir1 = 50;
    constexpr int darkseq_dir2 = 55;
    constexpr int darkseq_oct1 = 60;
    constexpr int darkseq_oct2 = 65;
    constexpr int darkseq_knobrng = 70;
    constexpr int seqctrl_velo_globalstep = 75;
    constexpr int seqctrl_gate_globalstep = 76;
    constexpr int seq_pshift = 77;

    // "Acid": first member of each row and of each companion block
    constexpr int seq_pitch1 = 82;
    constexpr int seq_pitch1_modsrc1 = 98;
    constexpr int seq_oct1 = 162;
    constexpr int seq_oct1_modsrc1 = 178;
    constexpr int seq_acc1 = 242;
    constexpr int seq_acc1_modsrc1 = 258;
    constexpr int seq_sld1 = 322;
    constexpr int seq_sld1_modsrc1 = 338;
    constexpr int seq_on1 = 402;
    constexpr int seq_on1_modsrc1 = 418;
    constexpr int seq_lock1 = 482;
    constexpr int seq_prob1 = 498;

    // "Dark"
    constexpr int darkseq_pitch1 = 514;
    constexpr int darkseq_pitch1_modsrc1 = 530;
    constexpr int darkseq_buttona1 = 594;
    constexpr int darkseq_buttonb1 = 610;
    constexpr int darkseq_lock1 = 626;

    // "M5816"
    constexpr int m5816_pitch1 = 642;
    constexpr int m5816_pitch1_modsrc1 = 658;
    constexpr int m5816_oct1 = 722;
    constexpr int m5816_oct1_modsrc1 = 738;
    constexpr int m5816_velo1 = 770;
    constexpr int m5816_velo1_modsrc1 = 786;
    constexpr int m5816_gate1 = 818;
    constexpr int m5816_gate1_modsrc1 = 834;
    constexpr int m5816_scount1 = 866;
    constexpr int m5816_step1_subonoff1 = 882;
    constexpr int m5816_step1_subconnect1 = 946;
    constexpr int m5816_sld1 = 994;
    constexpr int m5816_skip1 = 1010;
    constexpr int m5816_on1 = 1026;
    constexpr int m5816_lock1 = 1042;
    constexpr int m5816_prob1 = 1058;

    // "Step16"
    constexpr int step16_pitch1 = 1074;
    constexpr int step16_pitch1_modsrc1 = 1090;
    constexpr int step16_oct1 = 1154;
    constexpr int step16_oct1_modsrc1 = 1170;
    constexpr int step16_velo1 = 1202;
    constexpr int step16_velo1_modsrc1 = 1218;
    constexpr int step16_gate1 = 1250;
    constexpr int step16_gate1_modsrc1 = 1266;
    constexpr int step16_stepact1 = 1298;
    constexpr int step16_stepactdivmul1 = 1314;
    constexpr int step16_lock1 = 1330;
    constexpr int step16_prob1 = 1346;

    // "Hexa"
    constexpr int hexa_pitch1 = 1362;
    constexpr int hexa_pitch1_modsrc1 = 1369;
    constexpr int hexa_stepact1 = 1397;
    constexpr int hexa_centerstepact1 = 1412;
    constexpr int hexa_stepoct1 = 1433;
    constexpr int hexa_trigprob = 1448;
    constexpr int hexa_slurprob = 1453;
    constexpr int hexa_accprob = 1458;

    // "Euclid": four blocks of euclidTrackStride entries
    constexpr int euclid_trk1_onoff = 1463;
    constexpr int euclidTrackStride = 44;
    constexpr int euclid_trk1_steps = 1466;
    constexpr int euclid_trk1_pulse = 1471;
    constexpr int euclid_trk1_rot = 1476;
    constexpr int euclid_trk2_steps = 1510;
    constexpr int euclid_trk2_pulse = 1515;
    constexpr int euclid_trk2_rot = 1520;
    constexpr int euclid_trk3_steps = 1554;
    constexpr int euclid_trk3_pulse = 1559;
    constexpr int euclid_trk3_rot = 1564;
    constexpr int euclid_trk4_steps = 1598;
    constexpr int euclid_trk4_pulse = 1603;
    constexpr int euclid_trk4_rot = 1608;

    // Modulation units (modUnitStride entries each) and macros
    constexpr int mod_unit1_onoff = 1639;
    constexpr int modUnitStride = 145;
    constexpr int mod_macro1 = 2219;

    // Snapshots, chainer, MIDI trigger
    constexpr int snapshot_snap = 2227;
    constexpr int snapshot_chainer_step1 = 2232;
    constexpr int miditrig_onoff = 2248;
    constexpr int miditrig_mode = 2249;

    // MIDI effects: fxRangeFirst..fxRangeLast (both included) is the effect range
    constexpr int fx_oct_onoff = 2250;
    constexpr int fxRangeFirst = 2250;
    constexpr int fx_tp = 2258;
    constexpr int fx_notegate_rnglo_moddep2 = 2519;
    constexpr int fxRangeLast = 2519;

    // Buttons and further controls
    constexpr int rnd_button1 = 2520;
    constexpr int record_leng = 2530;
    constexpr int seq_restart = 2531;
    constexpr int seq_resync = 2532;
    constexpr int seq_restart_modsrc1 = 2533;
    constexpr int miditrig_glblcl = 2537;
    constexpr int miditrig_localnote = 2538;
    constexpr int rndtrig1 = 2539;
    constexpr int rndtrig9 = 2547;
    constexpr int rec_arm = 2548;
    constexpr int steparrow1 = 2549;
    constexpr int steparrow2 = 2550;
    constexpr int step16_revskip = 2551;
    constexpr int paramhorilock1 = 2552;
    constexpr int paramhorilock9 = 2560;
    constexpr int rndtrigall = 2561;
    constexpr int fx_scale2_onoff = 2562;
    constexpr int fx_scale2_root = 2563;
    constexpr int fx_scale2_rootshft = 2564;
    constexpr int darkseq_mwsnap = 2565;
    constexpr int miditrig_lock = 2566;
}
