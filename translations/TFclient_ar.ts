<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ">
<context>
    <name>TFclient</name>
    <message><source>Nouveau Client</source><translation>زبون جديد</translation></message>
    <message><source>Nouveau</source><translation>جديد</translation></message>
    <message><source>Modifier</source><translation>تعديل</translation></message>
    <message><source>N°</source><translation>الرقم</translation></message>
    <message><source>Nom Tiers</source><translation>اسم المتعامل</translation></message>
    <message><source>Téléphone 1</source><translation>الهاتف 1</translation></message>
    <message><source>Groupe</source><translation>المجموعة</translation></message>
    <message><source>Nom Client</source><translation>اسم الزبون</translation></message>
    <message><source>Téléphone</source><translation>الهاتف</translation></message>
    <message><source>Sode Actuel</source><translation>الرصيد الحالي</translation></message>
    <message><source>Dernier delai</source><translation>آخر أجل</translation></message>
    <message><source>Type</source><translation>النوع</translation></message>
    <message><source>Groupe Tiers</source><translation>مجموعة المتعاملين</translation></message>
    <message><source>Recherche</source><translation>بحث</translation></message>
    <message><source>Aucun tiers</source><translation>لا يوجد أي متعامل</translation></message>
    <message><source>Valider</source><translation>تأكيد</translation></message>
    <message><source>Annuler</source><translation>إلغاء</translation></message>
    <message><source>Quitter</source><translation>خروج</translation></message>
    <message><source>Code</source><translation>الرمز</translation></message>
    <message><source>Téléphone 2</source><translation>الهاتف 2</translation></message>
    <message><source>Fax</source><translation>الفاكس</translation></message>
    <message><source>Max crédit</source><translation>الحد الأقصى للدين</translation></message>
    <message><source>Type Tiers</source><translation>نوع المتعامل</translation></message>
    <message><source>Activer le delai de Reglement</source><translation>تفعيل أجل التسديد</translation></message>
    <message><source>Effacer</source><translation>مسح</translation></message>
    <message><source>Aujourd&apos;hui</source><translation>اليوم</translation></message>
    <message><source>Veuillez saisir une date valide (jj/mm/aaaa).</source><translation>الرجاء إدخال تاريخ صحيح (يوم/شهر/سنة).</translation></message>
    <message><source>Montant non valide : des chiffres, un signe - devant et deux décimales au plus.</source><translation>مبلغ غير صالح: أرقام، وإشارة - في البداية، ورقمان عشريان على الأكثر.</translation></message>
</context>
</TS>
