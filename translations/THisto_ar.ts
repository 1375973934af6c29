<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ">
<context>
    <name>THisto</name>
    <message><source>Historique des Actions des utilisateurs</source><translation>سجل عمليات المستخدمين</translation></message>
    <message><source>Du</source><translation>من</translation></message>
    <message><source>Au</source><translation>إلى</translation></message>
    <message><source>Filtrage</source><translation>تصفية</translation></message>
    <message><source>Quitter</source><translation>خروج</translation></message>
    <message><source>N°</source><translation>الرقم</translation></message>
    <message><source>Utilisateur</source><translation>المستخدم</translation></message>
    <message><source>Date</source><translation>التاريخ</translation></message>
    <message><source>Temp</source><translation>الوقت</translation></message>
    <message><source>Client</source><translation>الزبون</translation></message>
    <message><source>Action</source><translation>العملية</translation></message>
    <message><source>Recherche</source><translation>بحث</translation></message>
    <message><source>Effacer</source><translation>مسح</translation></message>
    <message><source>Aujourd&apos;hui</source><translation>اليوم</translation></message>
</context>
</TS>
