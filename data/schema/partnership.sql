-- The partnership pages, short and full, one row per partnership.
-- Each page table holds one row per person, and per copy where it has COPY; its box columns follow the keys.
-- Amounts are kept as the text of their box, dates as "dd/mm/yyyy".

-- Short page 1: the partnership, its profit or loss, losses and Class 4 contributions.
CREATE TABLE _PS1 (
    PERSONNO LONG,
    COPY SHORT,
    "4_1" TEXT(255),
    "4_2" TEXT(255),
    "4_3" TEXT(10),
    "4_4" TEXT(10),
    "4_5" TEXT(10),
    "4_6" TEXT(10),
    "4_7" TEXT(64),
    "4_8" TEXT(64),
    "4_9" TEXT(64),
    "4_10" TEXT(64),
    "4_11" TEXT(64),
    "4_12" TEXT(64),
    "4_13" TEXT(64),
    "4_14" TEXT(64),
    "4_15" TEXT(64),
    "4_16" TEXT(64),
    "4_17" TEXT(64),
    "4_18" TEXT(64),
    "4_19" TEXT(64),
    "4_20" BOOLEAN,
    "4_21" TEXT(64),
    "4_22" TEXT(64)
);
CREATE INDEX PERSONNO ON _PS1 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _PS1 (PERSONNO, COPY);

-- Short page 2: taxed income, tax paid, tax assessed on the partnership.
CREATE TABLE _PS2 (
    PERSONNO LONG,
    COPY SHORT,
    "4_65" TEXT(64),
    "4_68" TEXT(64),
    "4_69" TEXT(64),
    "4_70" TEXT(64),
    "4_72" TEXT(64),
    "4_74" TEXT(64),
    "4_75" TEXT(64),
    ADD_INF LONGTEXT
);
CREATE INDEX PERSONNO ON _PS2 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _PS2 (PERSONNO, COPY);

-- Full page 1: as short page 1, with the name and tax reference at its head.
CREATE TABLE _PF1 (
    PERSONNO LONG,
    COPY SHORT,
    NAME TEXT(255),
    TAX_REF TEXT(255),
    "4_1" TEXT(255),
    "4_2" TEXT(255),
    "4_3" TEXT(10),
    "4_4" TEXT(10),
    "4_5" TEXT(10),
    "4_6" TEXT(10),
    "4_7" TEXT(64),
    "4_8" TEXT(64),
    "4_9" TEXT(64),
    "4_10" TEXT(64),
    "4_11" TEXT(64),
    "4_12" TEXT(64),
    "4_13" TEXT(64),
    "4_14" TEXT(64),
    "4_15" TEXT(64),
    "4_16" TEXT(64),
    "4_17" TEXT(64),
    "4_18" TEXT(64),
    "4_19" TEXT(64),
    "4_20" BOOLEAN,
    "4_21" TEXT(64),
    "4_22" TEXT(64)
);
CREATE INDEX PERSONNO ON _PF1 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _PF1 (PERSONNO, COPY);

-- Full page 2: savings and untaxed income.
CREATE TABLE _PF2 (
    PERSONNO LONG,
    COPY SHORT,
    "4_23" TEXT(10),
    "4_24" TEXT(10),
    "4_25" TEXT(64),
    "4_26" TEXT(64),
    "4_27" TEXT(64),
    "4_28" TEXT(64),
    "4_29" TEXT(64),
    "4_30" TEXT(64),
    "4_31" TEXT(64),
    "4_32" TEXT(64),
    "4_33" TEXT(64),
    "4_34" TEXT(64),
    "4_35" TEXT(64),
    "4_36" TEXT(64),
    "4_37" TEXT(64),
    "4_38" TEXT(64),
    "4_39" TEXT(64),
    "4_40" TEXT(64),
    "4_41" TEXT(64),
    "4_42" TEXT(64),
    "4_43" TEXT(64),
    "4_44" TEXT(64),
    "4_45" TEXT(64),
    "4_46" TEXT(64),
    "4_47" TEXT(64),
    "4_48" TEXT(64),
    "4_49" TEXT(64),
    "4_50" TEXT(64),
    "4_51" TEXT(64)
);
CREATE INDEX PERSONNO ON _PF2 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _PF2 (PERSONNO, COPY);

-- Full page 3: untaxed income continued, taxed income, tax credits, tax assessed.
CREATE TABLE _PF3 (
    PERSONNO LONG,
    COPY SHORT,
    "4_52" TEXT(64),
    "4_53" TEXT(64),
    "4_54" TEXT(64),
    "4_55" TEXT(64),
    "4_56" TEXT(64),
    "4_57" TEXT(64),
    "4_58" TEXT(64),
    "4_59" TEXT(64),
    "4_60" TEXT(64),
    "4_61" TEXT(64),
    "4_62" TEXT(64),
    "4_63" TEXT(64),
    "4_64" TEXT(64),
    "4_65" TEXT(64),
    "4_66" TEXT(64),
    "4_67" TEXT(64),
    "4_68" TEXT(64),
    "4_69" TEXT(64),
    "4_70" TEXT(64),
    "4_71" TEXT(64),
    "4_72" TEXT(64),
    "4_73" TEXT(64),
    "4_74" TEXT(64),
    "4_75" TEXT(64)
);
CREATE INDEX PERSONNO ON _PF3 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _PF3 (PERSONNO, COPY);

-- Full page 4: additional information.
CREATE TABLE _PF4 (
    PERSONNO LONG,
    COPY SHORT,
    ADD_INF LONGTEXT
);
CREATE INDEX PERSONNO ON _PF4 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _PF4 (PERSONNO, COPY);
