-- The share schemes pages; page 2 has one row per share event.
-- Each page table holds one row per person, and per copy where it has COPY; its box columns follow the keys.

-- Page 1: ten lines of company, unquoted tick and taxable amount, then the totals.
CREATE TABLE _SS1 (
    PERSONNO LONG,
    COPY SHORT,
    "2_1" TEXT(255),
    "2_2" BOOLEAN,
    "2_3" TEXT(40),
    "2_4" TEXT(255),
    "2_5" BOOLEAN,
    "2_6" TEXT(40),
    "2_7" TEXT(255),
    "2_8" BOOLEAN,
    "2_9" TEXT(40),
    "2_10" TEXT(255),
    "2_11" BOOLEAN,
    "2_12" TEXT(40),
    "2_13" TEXT(255),
    "2_14" BOOLEAN,
    "2_15" TEXT(40),
    "2_16" TEXT(255),
    "2_17" BOOLEAN,
    "2_18" TEXT(40),
    "2_19" TEXT(255),
    "2_20" BOOLEAN,
    "2_21" TEXT(40),
    "2_22" TEXT(255),
    "2_23" BOOLEAN,
    "2_24" TEXT(40),
    "2_25" TEXT(255),
    "2_26" BOOLEAN,
    "2_27" TEXT(40),
    "2_28" TEXT(255),
    "2_29" BOOLEAN,
    "2_30" TEXT(40),
    "2_31A" TEXT(40),
    "2_31B" TEXT(40),
    "2_31" TEXT(40),
    ADD_INF LONGTEXT
);
CREATE INDEX PERSONNO ON _SS1 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _SS1 (PERSONNO, COPY);

-- Page 2: one share event. TYPE (scheme type 1 to 3, or the acquisition kind of an acquired
-- event) and EVENT (1 grant, 2 exercise, 3 cancellation or release, 4 acquired) are the wizard's.
CREATE TABLE _SS2 (
    PERSONNO LONG,
    COPY SHORT,
    "2_32" TEXT(255),
    "2_33" TEXT(255),
    "2_34a" TEXT(10),
    "2_34b" TEXT(10),
    "2_34c" TEXT(10),
    "2_35" TEXT(10),
    "2_36a" TEXT(64),
    "2_36b" TEXT(64),
    "2_37a" TEXT(64),
    "2_37b" TEXT(64),
    "2_38a" TEXT(64),
    "2_38b" TEXT(64),
    "2_38c" TEXT(64),
    "2_39" TEXT(64),
    "2_40" TEXT(64),
    "2_41" TEXT(64),
    "2_42" TEXT(255),
    "2_43" TEXT(255),
    "2_44a" TEXT(10),
    "2_44b" TEXT(10),
    "2_45a" TEXT(64),
    "2_45b" TEXT(64),
    "2_46" TEXT(64),
    "2_47a" TEXT(64),
    "2_47b" TEXT(64),
    "2_48" TEXT(255),
    "TYPE" SHORT,
    EVENT SHORT
);
CREATE INDEX PERSONNO ON _SS2 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _SS2 (PERSONNO, COPY);
