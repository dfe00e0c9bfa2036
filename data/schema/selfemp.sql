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
    "3_58" TEXT(20),
    "3_59" TEXT(20),
    "3_60" TEXT(20),
    "3_61" TEXT(20),
    "3_62" TEXT(20),
    "3_63" TEXT(20),
    "3_64" TEXT(20),
    "3_65" TEXT(20),
    "3_66" TEXT(20),
    "3_67" TEXT(20),
    "3_68" TEXT(10),
    "3_69" TEXT(10),
    "3_70" TEXT(20),
    "3_71" TEXT(20),
    "3_72" TEXT(20),
    "3_73" TEXT(20),
    "3_74" TEXT(20),
    "3_75" TEXT(20),
    "3_76" TEXT(20),
    "3_77" TEXT(20),
    "3_78" TEXT(20),
    "3_79" TEXT(20),
    "3_80" TEXT(20),
    "3_81" TEXT(20),
    "3_82" TEXT(20),
    "3_83" TEXT(20),
    "3_84" TEXT(20),
    "3_85" TEXT(20),
    "3_86" TEXT(20),
    "3_87" TEXT(20),
    "3_88" TEXT(20),
    "3_89" TEXT(20),
    DYB_YES BOOLEAN,
    DYB_NO BOOLEAN
);
CREATE INDEX PERSONNO ON _SE3 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _SE3 (PERSONNO, COPY);

CREATE TABLE _SE4 (
    PERSONNO LONG,
    COPY SHORT,
    "3_90" BOOLEAN,
    "3_91" TEXT(20),
    "3_92" TEXT(20),
    "3_93" TEXT(20),
    "3_94" TEXT(20),
    "3_95" TEXT(20),
    "3_96" TEXT(20),
    "3_97" TEXT(20),
    "3_98" TEXT(20),
    "3_99" TEXT(20),
    "3_100" TEXT(20),
    "3_101" TEXT(20),
    "3_102" TEXT(20),
    "3_103" TEXT(20),
    "3_104" TEXT(20),
    "3_105" TEXT(20),
    "3_106" TEXT(20),
    "3_107" TEXT(20),
    "3_108" TEXT(20),
    "3_109" TEXT(20),
    "3_110" TEXT(20),
    ADD_INF LONGTEXT
);
CREATE INDEX PERSONNO ON _SE4 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _SE4 (PERSONNO, COPY);

-- The self-employment wizard's items: one row per dated income or expense item of a business (COPY).
CREATE TABLE WIZ_SEMP (
    PERSONNO LONG,
    COPY SHORT,
    ITEM TEXT(10),
    "DATE" DATETIME,
    DESCRIPTION TEXT(30),
    AMOUNT CURRENCY,
    ALLOWABLE BOOLEAN
);
CREATE INDEX PERSONNO ON WIZ_SEMP (PERSONNO);
