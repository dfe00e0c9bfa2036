-- The trusts and non-residence pages.
-- Each page table holds one row per person; its box columns follow the keys.

CREATE TABLE _TS1 (
    PERSONNO LONG,
    "7_2" TEXT(20),
    "7_3" TEXT(20),
    "7_5" TEXT(20),
    "7_6" TEXT(20),
    "7_8" TEXT(20),
    "7_9" TEXT(20),
    "7_11" TEXT(20),
    "7_12" TEXT(20),
    "7_14" TEXT(20),
    "7_15" TEXT(20),
    "7_17" TEXT(20),
    "7_18" TEXT(20),
    "7_19" TEXT(20)
);
CREATE UNIQUE INDEX PERSONNO ON _TS1 (PERSONNO);

CREATE TABLE _TS2 (
    PERSONNO LONG
);
CREATE UNIQUE INDEX PERSONNO ON _TS2 (PERSONNO);

CREATE TABLE _NR1 (
    PERSONNO LONG,
    "9_2" BOOLEAN
);
CREATE UNIQUE INDEX PERSONNO ON _NR1 (PERSONNO);

CREATE TABLE _NR2 (
    PERSONNO LONG
);
CREATE UNIQUE INDEX PERSONNO ON _NR2 (PERSONNO);
