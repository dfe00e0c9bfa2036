-- The employment pages, one row per employment.
-- Each page table holds one row per person, and per copy where it has COPY; its box columns follow the keys.

CREATE TABLE _EP1 (
    PERSONNO LONG,
    COPY SHORT,
    "1_1" TEXT(255),
    "1_2" TEXT(255),
    "1_3" TEXT(10),
    "1_4" TEXT(10),
    "1_5a" TEXT(255),
    "1_5b" TEXT(255),
    "1_5c" TEXT(255),
    "1_5d" TEXT(255),
    "1_5e" TEXT(255),
    "1_5f" TEXT(10),
    "1_6" BOOLEAN,
    "1_7" BOOLEAN,
    "1_8" TEXT(20),
    "1_9" TEXT(20),
    "1_10" TEXT(20),
    "1_11" TEXT(20),
    "1_12" TEXT(20),
    "1_13" TEXT(20),
    "1_14" TEXT(20),
    "1_15" TEXT(20),
    "1_16" TEXT(20),
    "1_17" TEXT(20),
    "1_18" TEXT(20),
    "1_19" TEXT(20),
    "1_20" TEXT(20),
    "1_21" TEXT(20),
    "1_22" TEXT(20),
    "1_23" TEXT(20)
);
CREATE INDEX PERSONNO ON _EP1 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _EP1 (PERSONNO, COPY);

CREATE TABLE _EP2 (
    PERSONNO LONG,
    COPY SHORT,
    "1_24" TEXT(20),
    "1_25" TEXT(20),
    "1_26" TEXT(20),
    "1_27" TEXT(20),
    "1_28" TEXT(20),
    "1_29" TEXT(20),
    "1_30" TEXT(20),
    "1_31" TEXT(20),
    "1_32" TEXT(20),
    "1_33" TEXT(20),
    "1_34" TEXT(20),
    "1_35" TEXT(20),
    "1_36" BOOLEAN,
    "1_37" TEXT(20),
    "1_38" TEXT(20),
    ADD_INF LONGTEXT
);
CREATE INDEX PERSONNO ON _EP2 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _EP2 (PERSONNO, COPY);

-- The employment wizard's items: one row per payment, benefit or expense of an employment copy, in
-- the group of the wizard's tab (EMP1, EMP2, EMP3) and with the box code of its type.
CREATE TABLE WIZ_EMPR (
    PERSONNO LONG,
    COPY SHORT,
    FORM_GROUP TEXT(10),
    ITEM TEXT(10),
    "DATE" DATETIME,
    DESCRIPTION TEXT(30),
    AMOUNT CURRENCY,
    TAX_PAID CURRENCY
);
CREATE INDEX PERSONNO ON WIZ_EMPR (PERSONNO);

-- The vehicle wizard's items: one row per company car or van of an employment copy.
CREATE TABLE WIZ_VEH (
    PERSONNO LONG,
    COPY SHORT,
    VEHICLE TEXT(50),
    ENGINE LONG,
    VEH_AGE LONG,
    AVAILABLE LONG,
    MILES LONG,
    VEH_VALUE CURRENCY,
    VEH_CONTRIB CURRENCY,
    FUEL_CONTRIB CURRENCY,
    SECOND BOOLEAN,
    VAN BOOLEAN,
    DIESEL BOOLEAN,
    PETROL BOOLEAN
);
CREATE INDEX PERSONNO ON WIZ_VEH (PERSONNO);
