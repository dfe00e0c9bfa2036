-- Foreign page 4, one row per foreign property.
-- Each page table holds one row per person, and per copy where it has COPY; its box columns follow the keys.
-- The address of the property in six lines, then boxes 6.11 to 6.30.

CREATE TABLE _FR4 (
    PERSONNO LONG,
    COPY SHORT,
    AD1 TEXT(255),
    AD2 TEXT(255),
    AD3 TEXT(255),
    AD4 TEXT(255),
    AD5 TEXT(255),
    AD6 TEXT(255),
    "6_11" TEXT(20),
    "6_12" TEXT(20),
    "6_13" TEXT(20),
    "6_14" TEXT(20),
    "6_15" TEXT(20),
    "6_16" TEXT(20),
    "6_17" TEXT(20),
    "6_18" TEXT(20),
    "6_19" TEXT(20),
    "6_20" TEXT(20),
    "6_21" TEXT(20),
    "6_22" TEXT(20),
    "6_23" TEXT(20),
    "6_24" TEXT(20),
    "6_25" TEXT(20),
    "6_26" TEXT(20),
    "6_27" TEXT(20),
    "6_28" TEXT(20),
    "6_29" TEXT(20),
    "6_30" TEXT(20)
);
CREATE INDEX PERSONNO ON _FR4 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _FR4 (PERSONNO, COPY);


-- The foreign wizard's items: savings, pensions and Social Security benefits of the person (their
-- ITEM an FGN1 code), and the income and expenses of each foreign property (COPY the property's
-- page 4 copy; ITEM an FGN4 code).
CREATE TABLE WIZ_FRGN (
    PERSONNO LONG,
    "DATE" DATETIME,
    ITEM TEXT(10),
    COUNTRY TEXT(255),
    DESCRIPTION TEXT(40),
    UNREMIT BOOLEAN,
    AMT_PRETAX CURRENCY,
    UKTAX CURRENCY,
    FORTAX CURRENCY,
    AMT_CHARGE CURRENCY,
    RELIEF BOOLEAN
);
CREATE INDEX PERSONNO ON WIZ_FRGN (PERSONNO);

CREATE TABLE WIZ_FPROP (
    PERSONNO LONG,
    COPY SHORT,
    "DATE" DATETIME,
    ITEM TEXT(10),
    DESCRIPTION TEXT(40),
    AMOUNT CURRENCY
);
CREATE INDEX PERSONNO ON WIZ_FPROP (PERSONNO);
CREATE INDEX COPY ON WIZ_FPROP (PERSONNO, COPY);
