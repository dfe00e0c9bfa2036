-- The trusts and non-residence pages.
-- Each page table holds one row per person; its box columns follow the keys.

CREATE TABLE _TS1 (
    PERSONNO LONG,
    "7_1" TEXT(20),
    "7_2" TEXT(20),
    "7_3" TEXT(20),
    "7_4" TEXT(20),
    "7_5" TEXT(20),
    "7_6" TEXT(20),
    "7_7" TEXT(20),
    "7_8" TEXT(20),
    "7_9" TEXT(20),
    "7_10" TEXT(20),
    "7_11" TEXT(20),
    "7_12" TEXT(20),
    "7_13" TEXT(20),
    "7_14" TEXT(20),
    "7_15" TEXT(20),
    "7_16" TEXT(20),
    "7_17" TEXT(20),
    "7_18" TEXT(20),
    "7_19" TEXT(20),
    ADD_INF LONGTEXT
);
CREATE UNIQUE INDEX PERSONNO ON _TS1 (PERSONNO);

CREATE TABLE _TS2 (
    PERSONNO LONG,
    ADD_INF LONGTEXT
);
CREATE UNIQUE INDEX PERSONNO ON _TS2 (PERSONNO);

CREATE TABLE _NR1 (
    PERSONNO LONG,
    "9_1" BOOLEAN,
    "9_2" BOOLEAN,
    "9_3" BOOLEAN,
    "9_4" BOOLEAN,
    "9_5" BOOLEAN,
    "9_6" BOOLEAN,
    "9_7" BOOLEAN,
    "9_8" BOOLEAN,
    "9_9" BOOLEAN,
    "9_10" BOOLEAN,
    "9_11" TEXT(64),
    "9_12" BOOLEAN,
    "9_13" BOOLEAN,
    "9_14" TEXT(40),
    "9_15" TEXT(40),
    "9_16" TEXT(40),
    "9_17" BOOLEAN,
    "9_18" BOOLEAN,
    "9_19" BOOLEAN,
    "9_20" BOOLEAN,
    "9_21" BOOLEAN,
    "9_22" BOOLEAN,
    "9_23" BOOLEAN,
    "9_24" BOOLEAN
);
CREATE UNIQUE INDEX PERSONNO ON _NR1 (PERSONNO);

CREATE TABLE _NR2 (
    PERSONNO LONG,
    "9_25" TEXT(10),
    "9_26" TEXT(10),
    "9_27" BOOLEAN,
    "9_28" BOOLEAN,
    "9_29" BOOLEAN,
    "9_30" BOOLEAN,
    "9_31" BOOLEAN,
    "9_32" TEXT(64),
    "9_33" BOOLEAN,
    "9_34" BOOLEAN,
    "9_35" BOOLEAN,
    "9_36" BOOLEAN,
    "9_37" BOOLEAN,
    "9_38" BOOLEAN,
    "9_39" BOOLEAN,
    "9_40" BOOLEAN,
    "9_41" BOOLEAN,
    "9_42" BOOLEAN,
    "9_43" BOOLEAN,
    "9_44" BOOLEAN,
    "9_45" BOOLEAN,
    "9_46" BOOLEAN,
    "9_47" BOOLEAN
);
CREATE UNIQUE INDEX PERSONNO ON _NR2 (PERSONNO);
