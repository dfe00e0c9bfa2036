-- The self-employment pages, one row per business.
-- Each page table holds one row per person, and per copy where it has COPY; its box columns follow the keys.

CREATE TABLE _SE1 (
    PERSONNO LONG,
    COPY SHORT,
    "3_1" TEXT(255),
    "3_2" TEXT(255),
    "3_3a" TEXT(255),
    "3_3b" TEXT(255),
    "3_3c" TEXT(255),
    "3_3d" TEXT(255),
    "3_3e" TEXT(255),
    "3_3f" TEXT(10),
    "3_4" TEXT(10),
    "3_5" TEXT(10),
    "3_6" BOOLEAN,
    "3_7" BOOLEAN,
    "3_8" BOOLEAN,
    "3_9" TEXT(10),
    "3_10" TEXT(10),
    ADD_INF LONGTEXT,
    "3_11" TEXT(20),
    "3_12" TEXT(20),
    "3_13" TEXT(20),
    FIFTEEN BOOLEAN
);
CREATE INDEX PERSONNO ON _SE1 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _SE1 (PERSONNO, COPY);

CREATE TABLE _SE2 (
    PERSONNO LONG,
    COPY SHORT,
    "3_14" BOOLEAN,
    "3_15" BOOLEAN,
    "3_16" TEXT(20),
    "3_17" TEXT(20),
    "3_18" TEXT(20),
    "3_19" TEXT(20),
    "3_20" TEXT(20),
    "3_21" TEXT(20),
    "3_22" TEXT(20),
    "3_23" TEXT(20),
    "3_24" TEXT(20),
    "3_25" TEXT(20),
    "3_26" TEXT(20),
    "3_27" TEXT(20),
    "3_28" TEXT(20),
    "3_29" TEXT(20),
    "3_30" TEXT(20),
    "3_31" TEXT(20),
    "3_32" TEXT(20),
    "3_33" TEXT(20),
    "3_34" TEXT(20),
    "3_35" TEXT(20),
    "3_36" TEXT(20),
    "3_37" TEXT(20),
    "3_38" TEXT(20),
    "3_39" TEXT(20),
    "3_40" TEXT(20),
    "3_41" TEXT(20),
    "3_42" TEXT(20),
    "3_43" TEXT(20),
    "3_44" TEXT(20),
    "3_45" TEXT(20),
    "3_46" TEXT(20),
    "3_47" TEXT(20),
    "3_48" TEXT(20),
    "3_49" TEXT(20),
    "3_50" TEXT(20),
    "3_51" TEXT(20),
    "3_52" TEXT(20),
    "3_53" TEXT(20),
    "3_54" TEXT(20),
    "3_55" TEXT(20),
    "3_56" TEXT(20),
    "3_57" TEXT(20)
);
CREATE INDEX PERSONNO ON _SE2 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _SE2 (PERSONNO, COPY);

CREATE TABLE _SE3 (
    PERSONNO LONG,
    COPY SHORT,
    "3_82" TEXT(20),
    "3_89" TEXT(20)
);
CREATE INDEX PERSONNO ON _SE3 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _SE3 (PERSONNO, COPY);

CREATE TABLE _SE4 (
    PERSONNO LONG,
    COPY SHORT,
    "3_92" TEXT(20),
    "3_93" TEXT(20)
);
CREATE INDEX PERSONNO ON _SE4 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _SE4 (PERSONNO, COPY);
